// A text longer than a paragraph holds is written as several paragraphs: nothing is cut, no inline
// code is split, a coloured verdict stays in one piece, and codes in force go on in the next piece.
#include "output/oli_paragraph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kRed = "\xCE{C 1 230 0 0}";
const std::string kReset = "\xCE{C 768}";
const std::string kVerdict = kRed + "\xCEHnicht ok. !!" + kReset;

// The pieces joined again as they read: each later piece without the codes it opens again, after a blank.
std::string rejoined(const std::vector<std::string>& pieces, const std::vector<std::string>& reopened)
{
    std::string s;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        std::string p = pieces[i];
        if (i > 0 && p.compare(0, reopened[i].size(), reopened[i]) == 0) p.erase(0, reopened[i].size());
        s += (i == 0 ? "" : " ") + p;
    }
    return s;
}

}  // namespace

TEST(ParagraphPieces, AShortTextIsOnePieceAsItIs)
{
    const std::string t = "u\xCE\\max\xCEr = 0.500 \xF3 1 \x88 " + kVerdict;
    EXPECT_EQ(oli_paragraph_pieces(t), std::vector<std::string>{t});
    EXPECT_EQ(oli_paragraph_pieces(std::string(OLI_TEXT_LIMIT, 'x')).size(), 1u);
    EXPECT_EQ(oli_paragraph_pieces(std::string()), std::vector<std::string>{std::string()});
}

// A cause naming a long path before the verdict: every piece within the limit, the verdict whole in the
// last, the text read again from the pieces equal to the text.
TEST(ParagraphPieces, ALongCauseGoesOnAndTheVerdictStaysWhole)
{
    const std::string cause = "Schraubentabelle /home/ingenieur/Projekte/2024/Halle Nord/PRIVATE/ec5_spax_s_vg.dat "
                              "nicht lesbar (Zeile 7, Wort \"6,0\": keine Zahl (mit Punkt, ohne weitere Zeichen))";
    const std::string t = "\xCE" "bGesamtausnutzung aller Nachweise u\xCE\\max,Ges\xCEr\xCE" "b nicht nachweisbar: " +
                          cause + " \x88 " + kVerdict;
    for (std::size_t limit : {std::size_t(40), std::size_t(60), std::size_t(100), OLI_TEXT_LIMIT}) {
        SCOPED_TRACE(limit);
        const std::vector<std::string> pieces = oli_paragraph_pieces(t, limit);
        if (t.size() > limit) { EXPECT_GT(pieces.size(), 1u); }
        std::vector<std::string> reopened(pieces.size());
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_LE(pieces[i].size(), limit) << pieces[i];
            // The bold of the heading words is open after "b nicht": a later piece opens it again.
            if (i > 0 && pieces[i].compare(0, 2, "\xCE" "b") == 0) reopened[i] = "\xCE" "b";
        }
        EXPECT_NE(pieces.back().find(kVerdict), std::string::npos) << pieces.back();
        EXPECT_EQ(rejoined(pieces, reopened), t);
    }
}

// A subscript open where the text breaks is open again at the start of the next piece; a piece never
// ends inside a two-byte code or a code group, even in a word longer than the limit.
TEST(ParagraphPieces, CodesInForceGoOnAndNoCodeIsSplit)
{
    const std::string t = "aaaa bbbb f\xCE\\t,90,d cccc dddd\xCEr eeee";
    const std::vector<std::string> pieces = oli_paragraph_pieces(t, 16);
    ASSERT_GE(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], "aaaa bbbb");
    EXPECT_EQ(pieces[1], "f\xCE\\t,90,d cccc");
    EXPECT_EQ(pieces[2], "\xCE\\" "dddd\xCEr eeee");

    const std::string word = std::string(10, 'x') + "\xCE{\xCEL 0 0.5 0.5 1 1 }" + std::string(10, 'y') + "\xCE\\z";
    for (const std::string& p : oli_paragraph_pieces(word, 12)) {
        EXPECT_NE(p.back(), '\xCE') << p;
        const std::size_t open = p.rfind("\xCE{");
        if (open != std::string::npos) { EXPECT_NE(p.find('}', open), std::string::npos) << p; }
    }
}

// The bytes one paragraph of oli_text holds, as it writes them: a longer text comes back cut.
std::size_t oli_text_room()
{
    oli_text(nullptr, "%s", std::string(1000, 'x').c_str());
    return std::string(oli_text_last()).size();
}

// A line one byte longer than oli_text holds (256 bytes) reaches the list whole: every piece passes
// oli_text unchanged, the last word ("ok.") too.
TEST(ParagraphPieces, ALineOneByteOverWhatAParagraphHoldsLosesNoByte)
{
    const std::size_t room = oli_text_room();
    ASSERT_EQ(room, 255u);
    std::string line;
    while (line.size() + 5 < room + 1 - 4) line += "wort ";
    line += std::string(room + 1 - 4 - line.size(), 'x') + " ok.";
    ASSERT_EQ(line.size(), room + 1);
    const std::vector<std::string> pieces = oli_paragraph_pieces(line);
    EXPECT_EQ(pieces.size(), 2u);
    for (const std::string& p : pieces) {
        oli_text(nullptr, "%s", p.c_str());
        EXPECT_EQ(oli_text_last(), p);
    }
    EXPECT_EQ(pieces.back(), "ok.");
}

// A piece takes all the room a paragraph has: a blank at its last byte is where the text breaks,
// not the blank before it (300 bytes: 254 + blank + 45, not 249 + blank + 50).
TEST(ParagraphPieces, APieceFillsTheParagraphUpToItsLastBlank)
{
    const std::size_t first = oli_text_room() - 1;   // the blank after it is the paragraph's last byte
    const std::string tail(300 - first - 1, 'c');
    const std::string head = std::string(first - 5, 'a') + " bbbb";
    const std::string t = head + " " + tail;
    ASSERT_EQ(t.size(), 300u);
    EXPECT_EQ(oli_paragraph_pieces(t), (std::vector<std::string>{head, tail}));
}
