/*
 * Finds or creates an owner's directory among its children, then registers and looks up controls
 * there.
 */
#include "platform/OwnerDirectory.h"

#include <stdexcept>

OwnerDirectory::OwnerDirectory(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("OwnerDirectory"));
}

OwnerDirectory& OwnerDirectory::Of(QObject* owner) {
  // Direct children only, or the directory of an owner nested deeper could be returned instead.
  auto* existing = owner->findChild<OwnerDirectory*>(QString(), Qt::FindDirectChildrenOnly);
  return existing ? *existing : *new OwnerDirectory(owner);
}

void OwnerDirectory::Add(const QString& name, QObject* control) {
  if (controls_.contains(name))
    throw std::logic_error("A component named " + name.toStdString() + " already exists");
  controls_.insert(name, control);
  // The captured pointer is only compared, never dereferenced, because the control is already
  // being destroyed.
  connect(control, &QObject::destroyed, this, [this, name, control] {
    if (controls_.value(name) == control) controls_.remove(name);
  });
}

QObject* OwnerDirectory::Find(const QString& name) const { return controls_.value(name); }
