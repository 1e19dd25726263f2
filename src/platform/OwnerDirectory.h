#pragma once
// Lookup of owned controls by name. An owner keeps name -> control, names
// unique per owner and matched exactly, whatever widget the control is
// painted in; a control leaves the directory when it is destroyed.
#include <QHash>
#include <QObject>
#include <QString>

class OwnerDirectory : public QObject {
  Q_OBJECT
public:
  // The directory of an owner, created on first use as the owner's child.
  static OwnerDirectory& Of(QObject* owner);

  // Registers a control under a name; a name already taken is a
  // programming error (std::logic_error).
  void Add(const QString& name, QObject* control);
  QObject* Find(const QString& name) const;
  int Count() const { return static_cast<int>(controls_.size()); }

private:
  explicit OwnerDirectory(QObject* owner);
  QHash<QString, QObject*> controls_;
};

// Gives a control its name and registers it with its owner.
template <class Control> Control* Owned(QObject* owner, const QString& name, Control* control) {
  control->setObjectName(name);
  OwnerDirectory::Of(owner).Add(name, control);
  return control;
}
