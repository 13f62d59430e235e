#include "gui/field_focus.h"
#include "gui/quor_spinbox.h"
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// A wheel over a number field or a list that the user is not in is no step of his: it goes on to the
// field's parents, as over any other part of the form.
class WheelOnlyWithFocus : public QObject {
public:
    explicit WheelOnlyWithFocus(QObject* parent) : QObject(parent) { setObjectName(name()); }
    static QString name() { return QStringLiteral("wheel_only_with_focus"); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Wheel) return false;
        auto* field = qobject_cast<QWidget*>(watched);
        if (!field || field->hasFocus()) return false;
        // Not accepted, the event is offered to the field's parent.
        e->ignore();
        return true;
    }
};

// The field of `window` the user is in: the one with the focus, or the one that takes it again when the
// window is active again.
QWidget* focused_field(QWidget* window)
{
    QWidget* f = window ? window->focusWidget() : nullptr;
    return f && f != window && window->isAncestorOf(f) ? f : nullptr;
}

// The table whose cell editor `f` is, if it is one.
QAbstractItemView* editing_view(QWidget* f)
{
    QWidget* viewport = f->parentWidget();
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    return view && view->viewport() == viewport ? view : nullptr;
}

} // namespace

void keep_wheel_to_focused_fields(QWidget* root)
{
    // One filter for the root, however often its fields are gone through (the class has no meta-object of its
    // own: it is found by its name).
    QObject* filter = root->findChild<QObject*>(WheelOnlyWithFocus::name(), Qt::FindDirectChildrenOnly);
    if (!filter) filter = new WheelOnlyWithFocus(root);
    QList<QWidget*> fields;
    for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>()) fields << box;
    for (QComboBox* box : root->findChildren<QComboBox*>()) fields << box;
    for (QWidget* field : fields) {
        // A click or Tab gives the focus; the wheel gives none.
        if (field->focusPolicy() == Qt::WheelFocus) field->setFocusPolicy(Qt::StrongFocus);
        field->removeEventFilter(filter);
        field->installEventFilter(filter);
    }
}

void end_focused_edit(QWidget* window)
{
    QWidget* f = focused_field(window);
    if (!f) return;
    QAbstractItemView* view = editing_view(f);
    // In the form only a number field holds an edit; in a table every cell's editor does.
    if (!view && !qobject_cast<QAbstractSpinBox*>(f)) return;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(f, &enter);
    // A table's delegate commits the cell a turn of the event loop after Enter: the action waits for it.
    if (!view) return;
    QCoreApplication::sendPostedEvents(view->itemDelegate(), QEvent::MetaCall);
    for (int column = 0; view->model() && column < view->model()->columnCount(); ++column)
        if (QAbstractItemDelegate* d = view->itemDelegateForColumn(column))
            QCoreApplication::sendPostedEvents(d, QEvent::MetaCall);
}

void drop_focused_edit(QWidget* window)
{
    QWidget* f = focused_field(window);
    if (!f) return;
    if (auto* box = qobject_cast<QUORSpinBox*>(f)) box->drop_typed();
    else if (auto* whole = qobject_cast<QUORIntSpinBox*>(f)) whole->drop_typed();
}
