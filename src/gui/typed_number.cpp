/*
 * Reads the typed text by hand instead of through a locale, so that a comma and a point both mark
 * decimals and the count of decimals the user wrote stays known. parse_typed_number checks the
 * form and yields a value and that count. read_typed_number holds both against a NumberRule and
 * gives either the value or a reason phrase. refused_number_text joins that phrase with
 * allowed_numbers_text, which writes the bounds through plain_number_text.
 */
#include "gui/typed_number.h"
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Editors that keep every decimal a user may type say nothing about decimals.
const int kDecimalsWithoutMention = 9;

// Only ASCII 0 to 9 count, so digits of other scripts make the text no number.
bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

bool parse_typed_number(const QString& text, double* value, int* decimals)
{
    const QString t = text.trimmed();
    const int n = t.size();
    int i = 0;
    bool minus = false;
    // The sign is set aside and applied last, so the digits are read unsigned.
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        minus = t[i++] == QLatin1Char('-');
    QString whole;
    while (i < n && is_digit(t[i]))
        whole += t[i++];
    const int digits = whole.size();
    QString fraction;
    // One separator at most: in "1.2.3" the second point stops the scan and the check that all
    // text was read fails.
    if (i < n && (t[i] == QLatin1Char(',') || t[i] == QLatin1Char('.'))) {
        ++i;
        while (i < n && is_digit(t[i]))
            fraction += t[i++];
    }
    if (digits == 0 && fraction.isEmpty())
        return false;
    long exponent = 0;
    QString exponent_text;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool negative = false;
        if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
            negative = t[i++] == QLatin1Char('-');
        const int first = i;
        // Digits beyond the cap are still consumed, so a very long exponent remains valid text.
        while (i < n && is_digit(t[i])) {
            // Far beyond any double: the value says so, the count of decimals need not grow further.
            if (exponent < 100000)
                exponent = exponent * 10 + (t[i].unicode() - '0');
            ++i;
        }
        if (i == first)
            return false;
        if (negative)
            exponent = -exponent;
        exponent_text = QStringLiteral("e") + QString::number(exponent);
    }
    if (i != n)
        return false;

    // Decimals are the significant fraction digits less the exponent: "12.50" keeps "5" and needs
    // 1, "1e-2" needs 0 - (-2) = 2, "1.5e3" needs 1 - 3, taken as 0; any zero such as "0.000"
    // needs none and so fits a whole-number field.
    QString significant = fraction;
    while (significant.endsWith(QLatin1Char('0')))
        significant.chop(1);
    const bool zero = std::all_of(whole.begin(), whole.end(), [](QChar c) { return c == QLatin1Char('0'); }) &&
                      significant.isEmpty();
    *decimals = zero ? 0 : static_cast<int>(std::max<long>(0, static_cast<long>(significant.size()) - exponent));

    // Rebuilt in C-locale form so a comma entry converts as well: "5," becomes "5.0" and ",5"
    // becomes "0.5".
    const QString plain = (digits ? whole : QStringLiteral("0")) + QLatin1Char('.') +
                          (fraction.isEmpty() ? QStringLiteral("0") : fraction) + exponent_text;
    bool ok = false;
    double v = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(v)) {
        // Too large or too small for a double: infinite or zero, which the range then judges.
        QString lead = whole;
        while (lead.startsWith(QLatin1Char('0')))
            lead.remove(0, 1);
        // The significant integer digits plus the exponent tell too large from too small: "5e400"
        // gives 1 + 400 > 0 and so infinity, "0.5e-400" gives 0 - 400 and so zero.
        v = zero ? 0.0 : (lead.size() + exponent > 0 ? HUGE_VAL : 0.0);
    }
    // A number too small for a double is still no zero: it keeps its sign and the range judges it.
    if (v == 0.0 && !zero)
        v = std::numeric_limits<double>::denorm_min();
    if (minus)
        v = -v;
    *value = v;
    return true;
}

TypedReading read_typed_number(const QString& text, const NumberRule& rule)
{
    TypedReading r;
    double v = 0.0;
    int decimals = 0;
    if (!parse_typed_number(text, &v, &decimals)) {
        r.reason = QStringLiteral("ist keine Zahl");
        return r;
    }
    // With any_spelling an entry far above the maximum, even "1e999", becomes the maximum before
    // the range test.
    if (rule.any_spelling && v > rule.maximum)
        v = rule.maximum;
    if (rule.any_spelling && v > 0.0 && v < rule.minimum && rule.minimum > 0.0)
        v = rule.minimum;
    // An infinite value skips the decimals test, so it is refused for its range rather than its
    // decimals.
    if (decimals > rule.decimals && std::isfinite(v) && !rule.any_spelling) {
        r.reason = rule.decimals == 0 ? QStringLiteral("ist keine ganze Zahl")
                   : rule.decimals == 1
                       ? QStringLiteral("hat mehr als eine Nachkommastelle")
                       : QStringLiteral("hat mehr als %1 Nachkommastellen").arg(rule.decimals);
        return r;
    }
    if (!(v >= rule.minimum && v <= rule.maximum)) {
        r.reason = QStringLiteral("liegt außerhalb des erlaubten Bereichs");
        return r;
    }
    r.taken = true;
    r.value = v == 0.0 ? 0.0 : v;  // no minus zero from "-0"
    return r;
}

QString plain_number_text(double v, int decimals)
{
    // Decimals are held to 0 to 9; -0.0001 at 2 decimals gives "-0.00", trimmed to "-0" and then
    // shown as "0".
    QString t = QString::number(v, 'f', std::max(0, std::min(decimals, kDecimalsWithoutMention)));
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

QString allowed_numbers_text(const NumberRule& rule)
{
    const QString range = QStringLiteral("von %1 bis %2")
                              .arg(plain_number_text(rule.minimum, rule.decimals),
                                   plain_number_text(rule.maximum, rule.decimals));
    if (rule.decimals <= 0)
        return QStringLiteral("ganze Zahlen ") + range;
    // A field holding 9 or more decimals takes what is typed, so its message names no count.
    if (rule.decimals >= kDecimalsWithoutMention)
        return QStringLiteral("Zahlen ") + range;
    return QStringLiteral("Zahlen ") + range +
           (rule.decimals == 1 ? QStringLiteral(" mit höchstens einer Nachkommastelle")
                               : QStringLiteral(" mit höchstens %1 Nachkommastellen").arg(rule.decimals));
}

QString refused_number_text(const QString& field, const QString& typed, const TypedReading& reading,
                            const NumberRule& rule, const QString& allowed)
{
    const QString head = field.isEmpty() ? QString() : field + QStringLiteral(": ");
    return head + QStringLiteral("\"%1\" %2.\nErlaubt sind %3.").arg(typed.trimmed(), reading.reason,
                                                                    allowed.isEmpty() ? allowed_numbers_text(rule) : allowed);
}
