// Load names hold only what the position file holds (Windows-1252, one line): a character it lacks
// is replaced at once by a visible stand-in and named, so that the table, the file and the print
// show one name, and a save and open changes nothing.
#include "window_fixture.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

class LoadNameTest : public WindowTest {
protected:
    // Enters a name into row r's name cell as a user does: the editor opened, all selected, the
    // text typed key by key (each key carrying its character, as a keyboard layout sends it) or
    // pasted, then Enter.
    void enter_name(int r, const QString& text, bool paste)
    {
        auto* tv = find<QTableView>("tv_lasten");
        tv->setFocus();
        tv->setCurrentIndex(tv->model()->index(r, 0));
        tv->edit(tv->model()->index(r, 0));
        auto* editor = tv->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else {
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<std::string> name_messages()
    {
        std::vector<std::string> out;
        for (const std::string& e : calllog::entries())
            if (e.find("die Positionsdatei kann") != std::string::npos) out.push_back(e);
        return out;
    }
};

} // namespace

TEST_F(LoadNameTest, ATypedOrPastedNameKeepsOnlyWhatTheFileHolds)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    d->lasten.clear();
    open(*d);
    find<QTabWidget>("tabWidget")->setCurrentIndex(2);
    QCoreApplication::processEvents();
    struct Case {
        const char* what;
        const char* entered;   // UTF-8
        bool paste;
        const char* kept;      // what the table, the data object and the file hold
        const char* message;   // "" when nothing was replaced
    };
    const Case cases[] = {
        {"typed ≤", "Wind ≤ 5", false, "Wind ? 5",
         "QMessageBox: Wert angepasst: Last 1 \"Wind ≤ 5\" übernommen als \"Wind ? 5\": die Positionsdatei kann "
         "das Zeichen ≤ nicht speichern."},
        // σ twice is named once; ∙ and ■ are signs of code page 437 that Windows-1252 lacks.
        {"pasted Greek and signs", "σ_k ∙ 1,5 ■ σ", true, "?_k ? 1,5 ? ?",
         "QMessageBox: Wert angepasst: Last 2 \"σ_k ∙ 1,5 ■ σ\" übernommen als \"?_k ? 1,5 ? ?\": die "
         "Positionsdatei kann die Zeichen σ, ∙, ■ nicht speichern."},
        // A line break would split the name's line of the file; it is named by its code.
        {"pasted line break", "LK\n3", true, "LK?3",
         "QMessageBox: Wert angepasst: Last 3 \"LK\n3\" übernommen als \"LK?3\": die Positionsdatei kann das "
         "Zeichen U+000A nicht speichern."},
        {"what the file holds", "Schnee ½ ° äß €", false, "Schnee ½ ° äß €", ""},
        // e and a separate accent are the one letter é, which the file holds.
        {"a separate accent", "Cafe\xCC\x81", true, "Café", ""},
    };
    int r = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(find<QPushButton>("pb_last_new"));
        calllog::clear();
        enter_name(r, QString::fromUtf8(c.entered), c.paste);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->loads_model()->item(r, 0)->text().toStdString(), c.kept);
        const std::vector<std::string> said = name_messages();
        if (*c.message) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0], c.message);
        } else {
            EXPECT_TRUE(said.empty()) << said[0];
        }
        ++r;
    }
    w->maske2data();
    ASSERT_EQ(data_object.lasten.size(), r);
    for (int k = 0; k < r; ++k)
        EXPECT_EQ(data_object.lasten[k].name.toStdString(), cases[k].kept);

    // Saved and opened again: the same names, and nothing to say about them.
    save_and_reopen();
    EXPECT_TRUE(name_messages().empty()) << name_messages()[0];
    ASSERT_EQ(w->loads_model()->rowCount(), r);
    for (int k = 0; k < r; ++k)
        EXPECT_EQ(w->loads_model()->item(k, 0)->text().toStdString(), cases[k].kept);
}
