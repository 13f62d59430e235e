#include "gui/quor_spinbox.h"
#include "platform/env/qt_message_box.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A step counts in at most as many decimals as a double holds in every case.
const int kMostStepDecimals = std::numeric_limits<double>::digits10;
// Beyond 2^53 a double has no whole units to count in.
const double kWholeDigits = 9007199254740992.0;
// A value this close to a whole count of units (relative) stands for that count: the double nearest 1.005
// times 1000 is 1004.9999999999999.
const double kOnUnit = 1e-9;

// Enter and Return end an edit; every other key is typed or moves within the field.
bool ends_edit(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Escape ends an edit without taking it; with nothing typed it goes on to the field's window.
bool drops_edit(const QKeyEvent* e, const TypedEntry& entry) { return e->key() == Qt::Key_Escape && entry.typing(); }

} // namespace

void TypedEntry::refuse(const QWidget* box, const QString& typed, const NumberRule& rule) const
{
    if (has_shown && typed == shown_refusal)
        return;
    has_shown = true;
    shown_refusal = typed;
    const TypedReading reading = read_typed_number(typed, rule);
    qt_message_box(QMessageBox::Warning, QStringLiteral("Eingabe nicht übernommen"),
                   refused_number_text(box->property("feldname").toString(), typed, reading, rule,
                                       box->property("erlaubt").toString()));
}

void TypedEntry::watch(QAbstractSpinBox* box, QLineEdit* edit, std::function<QString()> shown)
{
    // A value is taken when the edit ends, never a part of the number on the way ("999" of "99999999").
    box->setKeyboardTracking(false);
    // Every keystroke stays in the field: what cannot be taken is named when the edit ends. The box writes its
    // value's text with the line's signals blocked, so the text an edit begins on is the value's own text.
    QObject::connect(edit, &QLineEdit::textEdited, box, [this, shown] { edited(pending ? begun : shown()); });
}

bool TypedEntry::end_edit(const QString& text, const NumberRule& rule)
{
    const bool given = pending && text.trimmed() != begun && read_typed_number(text, rule).taken;
    pending = false;
    return given;
}

QValidator::State TypedEntry::validity(const QString& text, const NumberRule& rule)
{
    return read_typed_number(text, rule).taken ? QValidator::Acceptable : QValidator::Intermediate;
}

QUORSpinBox::QUORSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    decimal_separator = QStringLiteral(",");
    setAlignment(Qt::AlignRight);
    entry.watch(this, lineEdit(), [this] { return prefix() + textFromValue(value()) + suffix(); });
    // As the user typed it: the box writes its value anew as the edit ends.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { last_typed = text.trimmed(); });
}

QUORSpinBox::~QUORSpinBox() = default;

void QUORSpinBox::setStepDecimals(int decimals)
{
    step_decimals = std::max(0, std::min(decimals, kMostStepDecimals));
    setSingleStep(std::pow(10.0, -step_decimals));
}

void QUORSpinBox::setStepRange(double lowest, double highest)
{
    step_range_set = true;
    step_low = lowest;
    step_high = highest;
}

double QUORSpinBox::step_lowest() const
{
    return step_range_set ? std::max(step_low, minimum()) : minimum();
}

double QUORSpinBox::step_highest() const
{
    return step_range_set ? std::min(step_high, maximum()) : maximum();
}

double QUORSpinBox::step_start() const
{
    const TypedReading typed = read_typed_number(lineEdit()->displayText(), rule());
    return typed.taken ? typed.value : value();
}

QAbstractSpinBox::StepEnabled QUORSpinBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const double from = step_start();
    StepEnabled enabled = StepNone;
    if (from < step_highest())
        enabled |= StepUpEnabled;
    if (from > step_lowest())
        enabled |= StepDownEnabled;
    return enabled;
}

void QUORSpinBox::stepBy(int steps)
{
    // A text typed and not yet taken is where the step starts, as in any spin box; one the field cannot take
    // is not stepped but named when the edit ends.
    if (!read_typed_number(lineEdit()->displayText(), rule()).taken)
        return;
    // The text typed before the step is taken with it: a value the user gave, whatever the step then does.
    const bool typed = entry.end_edit(lineEdit()->displayText(), rule());
    const double before = value();
    {
        const QSignalBlocker quiet(this);
        interpretText();
    }
    const double from = value();
    const double lowest = step_lowest();
    const double highest = step_highest();
    double to = from;
    if (from < lowest) {
        to = lowest;
    } else if (from > highest) {
        to = highest;
    } else {
        const int places = step_decimals >= 0 ? step_decimals : std::min(decimals(), kMostStepDecimals);
        // The step lands on a number of `places` decimals, computed from whole units: 0.755 + 0.001 is the
        // double nearest 0.756, never 0.7560000000000001. A value between two of them (0.7555 typed) steps
        // to the next one in the step's direction.
        const double unit = std::pow(10.0, places);
        const double scaled = from * unit;
        if (std::fabs(scaled) < kWholeDigits) {
            double at = std::round(scaled);
            if (std::fabs(scaled - at) > kOnUnit * std::max(1.0, std::fabs(scaled)))
                at = steps > 0 ? std::floor(scaled) : std::ceil(scaled);
            to = std::max(lowest, std::min((at + steps) / unit, highest));
        }
    }
    // One change from the value before the step: the typed text taken on the way says nothing of its own.
    if (from != before) {
        const QSignalBlocker quiet(this);
        setValue(before);
    }
    setValue(to);
    // As a spin box's step: the new text selected, to be typed over.
    selectAll();
    last_typed = lineEdit()->displayText().trimmed();
    if (typed || value() != before)
        give();
}

void QUORSpinBox::give()
{
    given_since = true;
    emit valueGiven();
}

// Told before the box takes the text, so that what the new value sets off knows it was given.
void QUORSpinBox::keyPressEvent(QKeyEvent* e)
{
    if (drops_edit(e, entry)) {
        drop_typed();
        return;
    }
    if (ends_edit(e) && entry.end_edit(lineEdit()->displayText(), rule()))
        give();
    QDoubleSpinBox::keyPressEvent(e);
}

void QUORSpinBox::focusOutEvent(QFocusEvent* e)
{
    if (entry.end_edit(lineEdit()->displayText(), rule()))
        give();
    QDoubleSpinBox::focusOutEvent(e);
}

void QUORSpinBox::wheelEvent(QWheelEvent* e)
{
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QDoubleSpinBox::wheelEvent(e);
}

void QUORSpinBox::drop_typed()
{
    entry.drop();
    // The value again, as its own text: nothing changes, nothing is given.
    setValue(value());
    last_typed = lineEdit()->displayText().trimmed();
}

QValidator::State QUORSpinBox::validate(QString& text, int&) const
{
    return TypedEntry::validity(text, rule());
}

double QUORSpinBox::valueFromText(const QString& text) const
{
    const TypedReading r = read_typed_number(text, rule());
    return r.taken ? r.value : value();
}

void QUORSpinBox::setAnySpelling(bool any)
{
    any_spelling = any;
    // As many decimals as a double has: the box keeps the number typed, never a rounding of it.
    if (any)
        setDecimals(std::numeric_limits<double>::max_exponent10 + std::numeric_limits<double>::digits10);
}

QString QUORSpinBox::textFromValue(double v) const
{
    if (any_spelling) {
        // Every digit the number has and no more, at least the decimals shown.
        QString t = QString::number(v, 'g', QLocale::FloatingPointShortest);
        if (t.contains(QLatin1Char('e')))
            return t;
        const int point = t.indexOf(QLatin1Char('.'));
        const int places = point < 0 ? 0 : t.size() - point - 1;
        if (shown_decimals > places)
            t += (point < 0 ? QStringLiteral(".") : QString()) + QString(shown_decimals - places, QLatin1Char('0'));
        return t;
    }
    QString t = QDoubleSpinBox::textFromValue(v);
    t.replace(QLocale().decimalPoint(), QLatin1Char('.'));
    t.replace(locale().decimalPoint(), QLatin1Char('.'));
    if (shown_decimals >= 0 && t.contains(QLatin1Char('.'))) {
        const int point = t.indexOf(QLatin1Char('.'));
        while (t.size() - point - 1 > shown_decimals && t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

void QUORSpinBox::fixup(QString& text) const
{
    // Left as it is, the text is not taken and the box shows its value again.
    entry.refuse(this, text, rule());
}

bool QUORSpinBox::take_typed()
{
    const QString typed = lineEdit()->displayText();
    if (!read_typed_number(typed, rule()).taken) {
        entry.refuse(this, typed, rule());
        interpretText();
        return false;
    }
    if (entry.end_edit(typed, rule()))
        give();
    interpretText();
    return true;
}

QUORIntSpinBox::QUORIntSpinBox(QWidget* parent) : QSpinBox(parent)
{
    entry.watch(this, lineEdit(), [this] { return prefix() + textFromValue(value()) + suffix(); });
}

QUORIntSpinBox::~QUORIntSpinBox() = default;

QValidator::State QUORIntSpinBox::validate(QString& text, int&) const
{
    return TypedEntry::validity(text, rule());
}

int QUORIntSpinBox::valueFromText(const QString& text) const
{
    const TypedReading r = read_typed_number(text, rule());
    return r.taken ? static_cast<int>(r.value) : value();
}

QAbstractSpinBox::StepEnabled QUORIntSpinBox::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const TypedReading typed = read_typed_number(lineEdit()->displayText(), rule());
    const double from = typed.taken ? typed.value : value();
    StepEnabled enabled = StepNone;
    if (from < maximum())
        enabled |= StepUpEnabled;
    if (from > minimum())
        enabled |= StepDownEnabled;
    return enabled;
}

void QUORIntSpinBox::stepBy(int steps)
{
    // A text the box cannot take is not stepped (the base class keeps it, to be named as the edit ends).
    const QString text = lineEdit()->displayText();
    if (!read_typed_number(text, rule()).taken)
        return;
    const bool typed = entry.end_edit(text, rule());
    const int before = value();
    QSpinBox::stepBy(steps);
    if (typed || value() != before)
        emit valueGiven();
}

void QUORIntSpinBox::keyPressEvent(QKeyEvent* e)
{
    if (drops_edit(e, entry)) {
        drop_typed();
        return;
    }
    if (ends_edit(e) && entry.end_edit(lineEdit()->displayText(), rule()))
        emit valueGiven();
    QSpinBox::keyPressEvent(e);
}

void QUORIntSpinBox::focusOutEvent(QFocusEvent* e)
{
    if (entry.end_edit(lineEdit()->displayText(), rule()))
        emit valueGiven();
    QSpinBox::focusOutEvent(e);
}

void QUORIntSpinBox::wheelEvent(QWheelEvent* e)
{
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QSpinBox::wheelEvent(e);
}

void QUORIntSpinBox::drop_typed()
{
    entry.drop();
    setValue(value());
}

void QUORIntSpinBox::fixup(QString& text) const
{
    entry.refuse(this, text, rule());
}
