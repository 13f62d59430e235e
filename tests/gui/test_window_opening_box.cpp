// The box shown as a damaged position opens names the first values opening replaced or left out and
// counts the rest, as the print does, so that a file cut off early still gives a box that fits a screen.
#include "core/unconfirmed_values.h"
#include "platform/env/qt_message_box.h"
#include "opened_file_box.h"
#include "window_fixture.h"
#include <QMessageBox>
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace {

const std::string kPrefix = "QMessageBox: Positionsdatei: ";

// The text of the one box about the opened file; empty when none was shown.
std::string opening_box_text()
{
    const std::string found = file_message();
    return found.empty() ? found : found.substr(kPrefix.size());
}

// The lines of the box's list: after the heading ("Folgende Angaben wurden …:"), up to the blank line.
QStringList listed_lines(const std::string& text)
{
    const QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
    QStringList listed;
    int i = 0;
    while (i < lines.size() && !lines[i].startsWith(QStringLiteral("Folgende Angaben wurden"))) ++i;
    for (++i; i < lines.size() && !lines[i].isEmpty(); ++i) listed << lines[i];
    return listed;
}

} // namespace

TEST_F(WindowTest, TheOpeningBoxNamesTwelveValuesAndCountsTheRestAsThePrintDoes)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        // Every line after the first is missing, each of its fields named by itself.
        {"cut off after its first line", kVersion3File.substr(0, kVersion3File.find('\n') + 1)},
        {"cut off after the loads", kVersion3File.substr(0, kVersion3File.find("17 12 1"))},
        // Two values replaced: both named, nothing counted.
        {"two values out of range", [] {
             std::string s = kVersion3File;
             return s.replace(s.find("120 240 70"), 10, "-140 1e300 70");
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.reset();
        calllog::clear();
        ASSERT_TRUE(testutil::write_file(inp_path, c.bytes));
        open_file();
        const std::string text = opening_box_text();
        ASSERT_FALSE(text.empty());
        const std::vector<PositionReadReport::Finding>& findings = data_object.open_report.findings;
        ASSERT_FALSE(findings.empty());
        const QStringList listed = listed_lines(text);
        const std::size_t named = std::min<std::size_t>(findings.size(), 12);
        for (std::size_t i = 0; i < named; ++i)
            EXPECT_EQ(listed.value(int(i)).toStdString(),
                      opening_finding_text(findings[i].field, findings[i].found, findings[i].taken));
        // The rest in one line, counted as the print counts them.
        const std::vector<std::string> print = partial_read_lines(data_object);
        if (findings.size() > 12) {
            ASSERT_EQ(listed.size(), 13) << text;
            EXPECT_EQ(listed.last().toStdString(), "und " + std::to_string(findings.size() - 12) + " weitere Angaben");
            EXPECT_EQ("- " + listed.last().toStdString(), print.back());
        } else {
            EXPECT_EQ(std::size_t(listed.size()), findings.size()) << text;
            EXPECT_EQ(text.find("weitere"), std::string::npos) << text;
        }
        // The whole box: four lines of the file and its heading, the list, two of what a save does.
        EXPECT_LE(QString::fromStdString(text).count(QLatin1Char('\n')) + 1, 20) << text;
        if (const char* keep = std::getenv("TAVO_KEEP_SHOT")) {
            auto box = qt_make_message_box(QMessageBox::Warning, QStringLiteral("Positionsdatei"),
                                           QString::fromStdString(text), QMessageBox::Ok);
            box->show();
            box->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("_opening_box_%1.png").arg(int(&c - cases)));
        }
    }
}
