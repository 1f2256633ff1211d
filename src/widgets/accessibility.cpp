// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <map>

namespace qv::widgets {

namespace {

// The roles set, by class name.
std::map<QString, QAccessible::Role> &Roles()
{
    static std::map<QString, QAccessible::Role> roles;
    return roles;
}

// A widget is its own action interface already.
class LinkAccessible final : public QAccessibleWidget
{
public:
    explicit LinkAccessible(LinkLabel *label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The label's own text serves as the name only while no accessible name is set. One that
        // was set goes through the base class and wins.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const LinkLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &actionName) override
    {
        // A screen reader's press runs the same callback as a click or a key. Other actions, such
        // as taking the focus, stay with the base class.
        if (actionName == pressAction())
            static_cast<LinkLabel *>(widget())->activate();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// Qt asks with the object's own class name first and then with each superclass name. Only the
// first is answered here, so a role set for QWidget does not reach a QLabel, which is also asked
// about as "QWidget". A null result lets Qt go on to its other factories.
QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget == nullptr || widget->metaObject()->className() != className)
        return nullptr;
    if (auto *link = qobject_cast<LinkLabel *>(widget))
        return new LinkAccessible(link);
    const auto found = Roles().find(className);
    if (found == Roles().end())
        return nullptr;
    return new QAccessibleWidget(widget, found->second);
}

void InstallFactory()
{
    // The static's initialiser runs once per process, so repeated calls do not put the factory in
    // Qt's list again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace

void SetAccessibleRole(const QMetaObject &widgetClass, QAccessible::Role role)
{
    InstallFactory();
    // A second call for the same class replaces the role. The map is read when an interface is
    // created, so one that already exists keeps its role.
    Roles()[QString::fromLatin1(widgetClass.className())] = role;
}

LinkLabel::LinkLabel(const QString &text, std::function<void()> activate, QWidget *parent)
    : QLabel(text, parent)
    , m_activate(std::move(activate))
{
    // Done here too, so that a link reads as a link even in a program that never calls
    // SetAccessibleRole.
    InstallFactory();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    m_activate();
}

void LinkLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // QWidget's default handler passes a double click on to mousePressEvent, which would activate
    // the link a second time.
    event->accept();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    // The Enter key of the keypad arrives with KeypadModifier set, so asking for no modifier alone
    // would turn it away. Ctrl+Enter and the like go to QLabel.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        event->accept();
        m_activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Around the text, not the whole place the label is given.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    const QRect text = fontMetrics().boundingRect(contentsRect(), int(alignment()) | Qt::TextWordWrap, this->text());
    // One pixel of air on the left and right, cut off at the widget's edge where the text fills
    // it.
    option.rect = text.adjusted(-1, 0, 1, 0).intersected(rect());
    option.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

} // namespace qv::widgets
