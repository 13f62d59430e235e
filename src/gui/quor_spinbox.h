// Number fields of the forms and the loads table. Each takes exactly the number typed, with a
// decimal comma or point and in exponent form too, or refuses it with a message that names the
// numbers it takes and keeps its value; nothing typed is rounded, cut or moved into the range.
// The decimal box always shows a decimal point.
#pragma once
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QValidator>
#include <functional>
#include "gui/typed_number.h"

// What both kinds of field do with a typed text; the field names itself in its messages by the
// property "feldname".
class TypedEntry {
public:
    // Shows the message for a refused text once: a text refused once is not refused again until
    // the user edits it (Qt may ask twice while one edit ends).
    void refuse(const QWidget* box, const QString& typed, const NumberRule& rule) const;
    // A key, a paste or an undo changed the text; `shown` is the text the field shows for its value, which is
    // what it showed when an edit begins (while nothing is typed the field shows its value's text).
    void edited(const QString& shown)
    {
        has_shown = false;
        if (!pending) begun = shown.trimmed();
        pending = true;
    }
    // Sets the box to take its value when the edit ends and to forget a refusal when edited; `shown` gives the
    // text the box shows for its value.
    void watch(QAbstractSpinBox* box, QLineEdit* edit, std::function<QString()> shown);
    // Acceptable for a text the rule takes; any other is still being typed.
    static QValidator::State validity(const QString& text, const NumberRule& rule);
    // The edit ends (Enter, the focus leaving): true when the user typed a text since the last end, it ends on
    // another text than the field showed when the edit began, and the rule takes it: a value the user gave. A
    // refused text, none typed, or one typed and taken back (undone, deleted again, the field's own text pasted
    // back) gives nothing.
    bool end_edit(const QString& text, const NumberRule& rule);
    // Escape: what was typed is dropped and gives nothing.
    void drop() { pending = false; }
    // Typed into since the edit last ended.
    bool typing() const { return pending; }

private:
    mutable QString shown_refusal;
    mutable bool has_shown = false;
    bool pending = false;   // typed into since the edit last ended
    QString begun;          // the text the field showed when the pending edit began
};

class QUORSpinBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit QUORSpinBox(QWidget* parent = nullptr);
    ~QUORSpinBox() override;

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    void fixup(QString& text) const override;

    // Shows at least this many decimals and more only where the value has them; -1 shows decimals().
    void setShownDecimals(int decimals) { shown_decimals = decimals; }
    NumberRule rule() const { return {minimum(), maximum(), decimals(), any_spelling}; }
    // Takes any spelling of a number its owner takes into the range itself (NumberRule::any_spelling);
    // it then holds every digit typed.
    void setAnySpelling(bool any);
    // A step (arrow key, wheel, the buttons) moves the value by one unit of its last decimal (setStepDecimals)
    // onto the next value of that many decimals, within the step range; its text is then the text the user
    // last gave, as a typed one is.
    void stepBy(int steps) override;
    // The decimals a step counts in: one step is 10^-decimals, PageUp/PageDown ten of them. Until set, the
    // decimals the box holds.
    void setStepDecimals(int decimals);
    // Where steps stop, inside the box's range: a box that takes more than its admissible values typed (a free
    // k_mod) steps only between those. Until set, the box's range.
    void setStepRange(double lowest, double highest);
    // The text as the user last typed it, or as the last step left it.
    QString typed_text() const { return last_typed; }
    // Ends the edit: true when the typed text was taken, false when it was refused (then the
    // message was shown and the box shows its value again).
    bool take_typed();
    // Ends the edit without taking it (Escape): the box shows its value again and gives nothing.
    void drop_typed();
    // Whether the box gave a value (valueGiven) since this was last asked.
    bool take_given()
    {
        const bool given = given_since;
        given_since = false;
        return given;
    }

signals:
    // The box took a value the user gave: a typed text it accepted as the edit ended, or a step that
    // changed its value. Never a key that changes nothing, a refused text or one still being typed.
    void valueGiven();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // The wheel steps only the field the user is in; elsewhere it goes on to the form.
    void wheelEvent(QWheelEvent* e) override;

private:
    // The value a step starts from: the text in the field where it is taken, else the value.
    double step_start() const;
    double step_lowest() const;
    double step_highest() const;
    void give();

    QString decimal_separator;
    int shown_decimals = -1;
    int step_decimals = -1;
    bool step_range_set = false;
    double step_low = 0.0;
    double step_high = 0.0;
    bool any_spelling = false;
    QString last_typed;
    bool given_since = false;
    TypedEntry entry;
};

class QUORIntSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit QUORIntSpinBox(QWidget* parent = nullptr);
    ~QUORIntSpinBox() override;

    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;
    NumberRule rule() const { return {double(minimum()), double(maximum()), 0}; }
    void stepBy(int steps) override;
    // As QUORSpinBox::drop_typed.
    void drop_typed();

signals:
    // As QUORSpinBox::valueGiven.
    void valueGiven();

protected:
    // From the text in the field where it is taken: at its largest value, a smaller number typed steps up.
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    TypedEntry entry;
};
