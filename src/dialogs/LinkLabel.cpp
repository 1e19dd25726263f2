#include "dialogs/LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// A link: named by its text, or by its accessible name when it shows a
// picture; its one action opens it.
class TLinkAccessible : public QAccessibleWidget {
public:
  explicit TLinkAccessible(TLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text kind) const override {
    const auto* link = static_cast<const TLinkLabel*>(widget());
    if (kind == QAccessible::Name && link->accessibleName().isEmpty()) return link->text();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    return state;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction()) emit static_cast<TLinkLabel*>(widget())->clicked();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* LinkFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("TLinkLabel"))
    if (auto* link = qobject_cast<TLinkLabel*>(object)) return new TLinkAccessible(link);
  return nullptr;
}

} // namespace

TLinkLabel::TLinkLabel(QWidget* parent, const char* name) : QLabel(parent) {
  static const bool described = (QAccessible::installFactory(&LinkFactory), true);
  (void)described;
  setObjectName(QString::fromLatin1(name));
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The mouse is grabbed on press: a release outside is a cancelled click.
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit clicked();
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
  // Not the dialog's default button: the link is what has the focus.
  if (event->modifiers() == Qt::NoModifier &&
      (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
       event->key() == Qt::Key_Space)) {
    event->accept();
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

void TLinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // Round what is shown: the text as wide as it is, or the picture.
  QRect shown = contentsRect();
  if (pixmap().isNull())
    shown = QStyle::alignedRect(layoutDirection(), alignment(),
                                fontMetrics().size(0, text()) + QSize(2, 0), contentsRect());
  QStylePainter painter(this);
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = shown;
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
