#include "codepage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace codepage {
namespace {

// Upper halves of the two code pages, bytes 0x80..0xFF, as Unicode code points.
const char16_t kCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0
};
const char16_t kCp1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF
};

// Every character of the two code pages and of the list's glyphs lies below this code point: the
// way back is a table indexed by the code point.
constexpr char32_t kBelowAllGlyphs = 0x2600;

// The byte of each code point of a code page's upper half, -1 where it has none.
struct ByteOf {
    short of[kBelowAllGlyphs];
    explicit ByteOf(const char16_t* table)
    {
        for (short& b : of) b = -1;
        for (int i = 127; i >= 0; --i)   // the lowest byte of a character
            if (table[i] < kBelowAllGlyphs) of[table[i]] = short(0x80 + i);
    }
};

int find_byte(const ByteOf& bytes, char32_t c)
{
    if (c < 0x80) return int(c);
    return c < kBelowAllGlyphs ? bytes.of[c] : -1;
}

const ByteOf& cp437_bytes()
{
    static const ByteOf t(kCp437);
    return t;
}

const ByteOf& cp1252_bytes()
{
    static const ByteOf t(kCp1252);
    return t;
}

// The conversions write into a buffer of their output's size (UTF-8 measured first; one byte for each
// code point at most the other way) rather than appending byte by byte.
size_t utf8_length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

size_t put_utf8(char* out, char32_t c)
{
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

template <char32_t (*conv)(unsigned char)>
std::string to_utf8(const std::string& bytes)
{
    size_t length = 0;
    for (unsigned char b : bytes) length += utf8_length(conv(b));
    std::string out(length, '\0');
    size_t n = 0;
    for (unsigned char b : bytes) n += put_utf8(&out[n], conv(b));
    out.resize(n);
    return out;
}

template <int (*conv)(char32_t)>
std::string from_utf8(const std::string& utf8, char missing)
{
    std::string out(utf8.size(), '\0');
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        const int b = conv(next_utf8(utf8, i));
        out[n++] = b < 0 ? missing : char(b);
    }
    out.resize(n);
    return out;
}

char32_t latin1_char(unsigned char b) { return b; }
int latin1_byte(char32_t c) { return c < 0x100 ? int(c) : -1; }

} // namespace

char32_t cp437_char(unsigned char b) { return b < 0x80 ? b : kCp437[b - 0x80]; }
int cp437_byte(char32_t c) { return find_byte(cp437_bytes(), c); }
char32_t cp1252_char(unsigned char b) { return b < 0x80 ? b : kCp1252[b - 0x80]; }
int cp1252_byte(char32_t c) { return find_byte(cp1252_bytes(), c); }

void append_utf8(std::string& out, char32_t c)
{
    char buf[4];
    out.append(buf, put_utf8(buf, c));
}

char32_t next_utf8(const std::string& s, size_t& i)
{
    unsigned char b = s[i++];
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

namespace {

// The output list font's symbol bytes; every other byte is code page 437.
struct Glyph { unsigned char byte; const char* utf8; };
const Glyph kSymbols[] = {
    {0x88, "\u2192"},        // right arrow
    {0x89, "\u2030"},        // per mille
    {0x8C, "\u00D8"},        // diameter
    {0xA3, "\u0394"},        // Delta
    {0xB0, "\u03B8"},        // theta
    {0xB2, "\u03A3"},        // sum mark
    {0xB8, "\u03C8"},        // psi
    {0xBA, "\u03B1"},        // alpha (the concrete forms' byte)
    {0xBB, "\u03B2"},        // beta
    {0xBC, "\u03C7"},        // chi
    {0xBE, "\u03B5"},        // epsilon
    {0xC0, "\u03B3"},        // gamma
    {0xC1, "\u03B7"},        // eta
    {0xC4, "\u03BB\u0304"},  // lambda with bar (relative slenderness)
    {0xC5, "\u03BB"},        // lambda
    {0xC6, "\u03BC"},        // mu
    {0xC7, "\u03BD"},        // nu
    {0xCB, "\u03C1"},        // rho
    {0xCC, "\u03C3"},        // sigma
    {0xD5, "\u03BA"},        // kappa
    {0xD6, "\u03C4"},        // tau
    {0xFA, "\u00B3"},        // superscript 3
};

struct GlyphTable {
    std::string utf8[256];
    GlyphTable()
    {
        for (int b = 0; b < 256; ++b) append_utf8(utf8[b], cp437_char((unsigned char)b));
        for (const Glyph& g : kSymbols) utf8[g.byte] = g.utf8;
    }
};

const GlyphTable& glyph_table()
{
    static const GlyphTable t;
    return t;
}

// The glyphs of more than one byte by their first two bytes of UTF-8, the longest first and, among
// glyphs of one length, the lowest byte first (alpha, sigma and tau as the font's symbol bytes): the
// first that matches wins. A glyph of one byte is an ASCII byte itself; the byte 0 is no glyph of a text.
struct GlyphStart {
    unsigned char byte;
    const std::string* utf8;
};
struct GlyphStarts {
    static int key(unsigned char lead, unsigned char second) { return lead * 64 + (second & 0x3F); }
    std::vector<GlyphStart> all;   // by key, then as they are tried
    unsigned short first[256 * 64 + 1] = {};
    GlyphStarts()
    {
        for (int b = 1; b < 256; ++b) {
            const std::string& g = glyph_table().utf8[b];
            if (g.size() > 1) all.push_back({(unsigned char)b, &g});
        }
        const auto key_of = [](const GlyphStart& x) { return key((unsigned char)(*x.utf8)[0], (unsigned char)(*x.utf8)[1]); };
        std::stable_sort(all.begin(), all.end(), [&](const GlyphStart& x, const GlyphStart& y) {
            return key_of(x) != key_of(y) ? key_of(x) < key_of(y) : x.utf8->size() > y.utf8->size();
        });
        for (const GlyphStart& g : all) ++first[key_of(g) + 1];
        for (int k = 1; k <= 256 * 64; ++k) first[k] += first[k - 1];
    }
};

const GlyphStarts& glyph_starts()
{
    static const GlyphStarts t;
    return t;
}

// Characters the list's font lacks, drawn as a glyph it has that looks the same.
struct LookAlike { char32_t c; unsigned char byte; };
const LookAlike kLookAlikes[] = {
    {0x00B7, 0xF9},   // middle dot as the bullet operator: its own byte 0xFA is the font's superscript 3
};

constexpr unsigned char kInlineCode = 0xCE;   // opens an inline code of the output list

// The byte of every glyph that is one code point, for the way back from a user's text.
struct ListBytes {
    short of[kBelowAllGlyphs];
    void emplace(char32_t c, unsigned char b)
    {
        if (c < kBelowAllGlyphs && of[c] < 0) of[c] = b;   // the first byte named for a character stays
    }
    ListBytes()
    {
        for (short& b : of) b = -1;
        // The code page's own byte before the font's symbol byte of the same glyph (alpha, sigma, tau).
        for (int pass = 0; pass < 2; ++pass)
            for (int b = 0x20; b <= 0xFF; ++b) {
                if (b == 0x7F || b == kInlineCode) continue;
                const std::string& g = glyph_table().utf8[b];
                size_t i = 0;
                const char32_t c = next_utf8(g, i);
                const bool own = c == cp437_char((unsigned char)b);
                if (i == g.size() && own == (pass == 0)) emplace(c, (unsigned char)b);
            }
        for (const LookAlike& l : kLookAlikes) emplace(l.c, l.byte);
    }
};

} // namespace

int list_byte(char32_t c)
{
    static const ListBytes t;
    return c < kBelowAllGlyphs ? t.of[c] : -1;
}

std::string utf8_to_list_text(const std::string& utf8)
{
    std::string out(utf8.size(), '\0');
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        const int b = list_byte(next_utf8(utf8, i));
        out[n++] = char(b < 0 ? kListStandIn : b);
    }
    out.resize(n);
    return out;
}

const char* glyph_utf8(unsigned char b) { return glyph_table().utf8[b].c_str(); }

std::string glyphs_to_utf8(const std::string& bytes)
{
    const GlyphTable& table = glyph_table();
    size_t length = 0;
    for (unsigned char b : bytes) length += table.utf8[b].size();
    std::string out(length, '\0');
    size_t n = 0;
    for (unsigned char b : bytes) {
        const std::string& g = table.utf8[b];
        std::memcpy(&out[n], g.data(), g.size());
        n += g.size();
    }
    out.resize(n);
    return out;
}

std::string utf8_to_glyphs(const std::string& utf8, char missing)
{
    const GlyphStarts& starts = glyph_starts();
    std::string out(utf8.size(), '\0');
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        // The longest glyph that the text begins with here (lambda with its bar before lambda).
        int best = -1;
        size_t best_len = 0;
        const unsigned char lead = (unsigned char)utf8[i];
        if (lead < 0x80) {
            best = lead == 0 ? -1 : lead;
            best_len = 1;
        } else if (i + 1 < utf8.size() && ((unsigned char)utf8[i + 1] & 0xC0) == 0x80) {
            const int k = GlyphStarts::key(lead, (unsigned char)utf8[i + 1]);
            for (int c = starts.first[k]; c < starts.first[k + 1]; ++c) {
                const GlyphStart& g = starts.all[size_t(c)];
                if (utf8.compare(i, g.utf8->size(), *g.utf8) == 0) {
                    best = g.byte;
                    best_len = g.utf8->size();
                    break;
                }
            }
        }
        if (best < 0) {
            next_utf8(utf8, i);
            out[n++] = missing;
            continue;
        }
        out[n++] = char(best);
        i += best_len;
    }
    out.resize(n);
    return out;
}

std::string cp437_to_utf8(const std::string& bytes) { return to_utf8<cp437_char>(bytes); }
std::string utf8_to_cp437(const std::string& utf8, char missing) { return from_utf8<cp437_byte>(utf8, missing); }
std::string cp1252_to_utf8(const std::string& bytes) { return to_utf8<cp1252_char>(bytes); }
std::string utf8_to_cp1252(const std::string& utf8, char missing) { return from_utf8<cp1252_byte>(utf8, missing); }
std::string latin1_to_utf8(const std::string& bytes) { return to_utf8<latin1_char>(bytes); }
std::string utf8_to_latin1(const std::string& utf8, char missing) { return from_utf8<latin1_byte>(utf8, missing); }

} // namespace codepage
