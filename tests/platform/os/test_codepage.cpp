#include "platform/os/codepage.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Codepage, GermanLettersInEachCodePage)
{
    // ä ö ü Ä Ö Ü ß: DOS bytes 84 94 81 8E 99 9A E1; Windows-1252 and Latin-1: E4 F6 FC C4 D6 DC DF.
    const std::string utf8 = "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F";
    EXPECT_EQ(codepage::utf8_to_cp437(utf8), "\x84\x94\x81\x8E\x99\x9A\xE1");
    EXPECT_EQ(codepage::utf8_to_cp1252(utf8), "\xE4\xF6\xFC\xC4\xD6\xDC\xDF");
    EXPECT_EQ(codepage::cp437_to_utf8("\x84\x94\x81\x8E\x99\x9A\xE1"), utf8);
    EXPECT_EQ(codepage::latin1_to_utf8("\xE4\xF6\xFC\xC4\xD6\xDC\xDF"), utf8);
}

TEST(Codepage, SymbolsAndMissingCharacters)
{
    EXPECT_EQ(codepage::cp437_char(0xF2), U'\u2265');   // >=
    EXPECT_EQ(codepage::cp437_char(0xF3), U'\u2264');   // <=
    EXPECT_EQ(codepage::cp437_char(0xAE), U'\u00AB');   // the marked-string brackets
    EXPECT_EQ(codepage::cp437_char(0xAF), U'\u00BB');
    EXPECT_EQ(codepage::cp1252_char(0x80), U'\u20AC');
    EXPECT_EQ(codepage::utf8_to_latin1("\xE2\x82\xAC"), "?");
    EXPECT_EQ(codepage::utf8_to_cp437("a\xFF" "b"), "a?b");  // broken UTF-8 never overruns
}

// A user's text reaches the output list as its font draws it: each character as itself where the
// font has it, the middle dot as the bullet operator, everything else as the stand-in ■.
TEST(Codepage, UserTextForTheList)
{
    struct Case { const char* utf8; unsigned char byte; };
    const unsigned char S = codepage::kListStandIn;
    const Case cases[] = {
        {"\u00B7", 0xF9}, {"\u00BD", 0xAB}, {"\u00B5", 0xE6}, {"\u00B0", 0xF8}, {"\u00B2", 0xFD},
        {"\u00B1", 0xF1}, {"\u00AB", 0xAE}, {"\u00BB", 0xAF}, {"\u00DF", 0xE1}, {"\u00E4", 0x84},
        {"\u00C4", 0x8E}, {"\u00F6", 0x94}, {"\u00D6", 0x99}, {"\u00FC", 0x81}, {"\u00DC", 0x9A},
        {"\u00E9", 0x82}, {"\u00A0", 0xFF}, {"\u2264", 0xF3}, {"\u2265", 0xF2}, {"\u2219", 0xF9},
        // the font's own symbols: superscript 3, diameter sign, rho; alpha and sigma by the code page's byte
        {"\u00B3", 0xFA}, {"\u00D8", 0x8C}, {"\u03C1", 0xCB}, {"\u03B1", 0xE0}, {"\u03C3", 0xE5},
        // letters whose code-page byte the font draws as a symbol (arrow, per mille, diameter, Delta)
        {"\u00EA", S}, {"\u00EB", S}, {"\u00EE", S}, {"\u00FA", S},
        // no glyph at all; Î, whose Latin-1 byte would open an inline code; the inline-code byte's
        // glyph; control characters; broken UTF-8
        {"\u00A4", S}, {"\u00A9", S}, {"\u00C0", S}, {"\u00BE", S}, {"\u20AC", S}, {"\u00CE", S}, {"\u256C", S},
        {"\n", S}, {"\t", S}, {"\x7F", S}, {"\u0085", S}, {"\xFF", S},
    };
    for (const Case& c : cases) EXPECT_EQ(codepage::utf8_to_list_text(c.utf8), std::string(1, char(c.byte))) << c.utf8;
    EXPECT_EQ(codepage::utf8_to_list_text("1,35\u00B7Gk A-z 0 #%"), "1,35\xF9Gk A-z 0 #%");
}

// Whatever a user types, the list never shows another character: every code point of the basic
// plane is either drawn as itself, as its one look-alike, or as the stand-in.
TEST(Codepage, UserTextNeverPrintsAnotherCharacter)
{
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        const int b = codepage::list_byte(c);
        if (b < 0) continue;
        std::string own;
        codepage::append_utf8(own, c == 0xB7 ? char32_t(0x2219) : c);
        ASSERT_EQ(codepage::glyph_utf8((unsigned char)b), own) << std::hex << uint32_t(c);
        ASSERT_NE(b, 0xCE);
        ASSERT_GE(b, 0x20);
    }
}

namespace {

// The glyph bytes as found by trying every glyph at every position: the longest that the text begins
// with, the lowest byte among glyphs of one length; one `missing` for each code point of no glyph.
std::string glyphs_by_trying_all(const std::string& utf8, char missing = '?')
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        int best = -1;
        size_t best_len = 0;
        for (int b = 1; b < 256; ++b) {
            const std::string g = codepage::glyph_utf8((unsigned char)b);
            if (g.size() > best_len && utf8.compare(i, g.size(), g) == 0) {
                best = b;
                best_len = g.size();
            }
        }
        if (best < 0) {
            codepage::next_utf8(utf8, i);
            out.push_back(missing);
        } else {
            out.push_back(char(best));
            i += best_len;
        }
    }
    return out;
}

}  // namespace

// Every glyph, alone, between others, cut short and followed by a byte that breaks it; then texts
// of random bytes drawn from the glyphs' own bytes and broken ones: byte for byte as trying them all.
TEST(Codepage, GlyphBytesAsTryingEveryGlyph)
{
    std::vector<std::string> texts;
    for (int b = 0; b < 256; ++b) {
        const std::string g = codepage::glyph_utf8((unsigned char)b);
        texts.push_back(g);
        texts.push_back("a" + g + "\xCE\xBB" + g + "\xE2");
        texts.push_back(g.substr(0, g.size() - 1) + "x");
        texts.push_back(g + "\xCC\x84");   // lambda's bar after every glyph
        texts.push_back(std::string(1, char(b)) + g + "\x80\xBF");
    }
    // The lambda with its bar, lambda alone, alpha, sigma, tau (the font's bytes before the code page's).
    EXPECT_EQ(codepage::utf8_to_glyphs("\u03BB\u0304\u03BB\u03B1\u03C3\u03C4"), "\xC4\xC5\xBA\xCC\xD6");
    std::string pool;
    for (int b = 0; b < 256; ++b) pool += codepage::glyph_utf8((unsigned char)b);
    pool += "\xFF\xFE\xF0\x9F\x98\x80\xED\xA0\x80\xC0\x80";
    unsigned s = 2026u;
    for (int n = 0; n < 3000; ++n) {
        std::string t;
        const int len = n % 40;
        for (int k = 0; k < len; ++k) {
            s = s * 1103515245u + 12345u;
            t.push_back(pool[(s >> 8) % pool.size()]);
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        ASSERT_EQ(codepage::utf8_to_glyphs(t), glyphs_by_trying_all(t)) << testing::PrintToString(t);
        ASSERT_EQ(codepage::utf8_to_glyphs(t, '#'), glyphs_by_trying_all(t, '#')) << testing::PrintToString(t);
    }
}

// The byte of every code point of the basic plane and beyond is the code page's own: the lowest byte
// that holds the character, -1 where none does.
TEST(Codepage, ByteOfEveryCodePointAsTheCodePageHoldsIt)
{
    for (char32_t c = 0; c < 0x11000; ++c) {
        int in437 = -1, in1252 = -1;
        for (int b = 255; b >= 0; --b) {
            if (codepage::cp437_char((unsigned char)b) == c) in437 = b;
            if (codepage::cp1252_char((unsigned char)b) == c) in1252 = b;
        }
        ASSERT_EQ(codepage::cp437_byte(c), in437) << std::hex << uint32_t(c);
        ASSERT_EQ(codepage::cp1252_byte(c), in1252) << std::hex << uint32_t(c);
    }
}
