#include "platform/text_widths.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zaverin::platform {

namespace {

struct Advance {
    std::uint32_t code;
    int width;  // thousandths of an em
};

// Liberation Sans Regular 2.1 (Debian's fonts-liberation2, SIL Open Font License 1.1), whose
// advance widths are Arial's; written by scripts/font-widths.py, sorted by code point.
// clang-format off
constexpr auto kAdvances = std::to_array<Advance>({
    {0x0020, 278}, {0x0021, 278}, {0x0022, 355}, {0x0023, 556}, {0x0024, 556}, {0x0025, 889},
    {0x0026, 667}, {0x0027, 191}, {0x0028, 333}, {0x0029, 333}, {0x002A, 389}, {0x002B, 584},
    {0x002C, 278}, {0x002D, 333}, {0x002E, 278}, {0x002F, 278}, {0x0030, 556}, {0x0031, 556},
    {0x0032, 556}, {0x0033, 556}, {0x0034, 556}, {0x0035, 556}, {0x0036, 556}, {0x0037, 556},
    {0x0038, 556}, {0x0039, 556}, {0x003A, 278}, {0x003B, 278}, {0x003C, 584}, {0x003D, 584},
    {0x003E, 584}, {0x003F, 556}, {0x0040, 1015}, {0x0041, 667}, {0x0042, 667}, {0x0043, 722},
    {0x0044, 722}, {0x0045, 667}, {0x0046, 611}, {0x0047, 778}, {0x0048, 722}, {0x0049, 278},
    {0x004A, 500}, {0x004B, 667}, {0x004C, 556}, {0x004D, 833}, {0x004E, 722}, {0x004F, 778},
    {0x0050, 667}, {0x0051, 778}, {0x0052, 722}, {0x0053, 667}, {0x0054, 611}, {0x0055, 722},
    {0x0056, 667}, {0x0057, 944}, {0x0058, 667}, {0x0059, 667}, {0x005A, 611}, {0x005B, 278},
    {0x005C, 278}, {0x005D, 278}, {0x005E, 469}, {0x005F, 556}, {0x0060, 333}, {0x0061, 556},
    {0x0062, 556}, {0x0063, 500}, {0x0064, 556}, {0x0065, 556}, {0x0066, 278}, {0x0067, 556},
    {0x0068, 556}, {0x0069, 222}, {0x006A, 222}, {0x006B, 500}, {0x006C, 222}, {0x006D, 833},
    {0x006E, 556}, {0x006F, 556}, {0x0070, 556}, {0x0071, 556}, {0x0072, 333}, {0x0073, 500},
    {0x0074, 278}, {0x0075, 556}, {0x0076, 500}, {0x0077, 722}, {0x0078, 500}, {0x0079, 500},
    {0x007A, 500}, {0x007B, 334}, {0x007C, 260}, {0x007D, 334}, {0x007E, 584}, {0x00A0, 278},
    {0x00A1, 333}, {0x00A2, 556}, {0x00A3, 556}, {0x00A4, 556}, {0x00A5, 556}, {0x00A6, 260},
    {0x00A7, 556}, {0x00A8, 333}, {0x00A9, 737}, {0x00AA, 370}, {0x00AB, 556}, {0x00AC, 584},
    {0x00AD, 333}, {0x00AE, 737}, {0x00AF, 552}, {0x00B0, 400}, {0x00B1, 549}, {0x00B2, 333},
    {0x00B3, 333}, {0x00B4, 333}, {0x00B5, 576}, {0x00B6, 537}, {0x00B7, 333}, {0x00B8, 333},
    {0x00B9, 333}, {0x00BA, 365}, {0x00BB, 556}, {0x00BC, 834}, {0x00BD, 834}, {0x00BE, 834},
    {0x00BF, 611}, {0x00C0, 667}, {0x00C1, 667}, {0x00C2, 667}, {0x00C3, 667}, {0x00C4, 667},
    {0x00C5, 667}, {0x00C6, 1000}, {0x00C7, 722}, {0x00C8, 667}, {0x00C9, 667}, {0x00CA, 667},
    {0x00CB, 667}, {0x00CC, 278}, {0x00CD, 278}, {0x00CE, 278}, {0x00CF, 278}, {0x00D0, 722},
    {0x00D1, 722}, {0x00D2, 778}, {0x00D3, 778}, {0x00D4, 778}, {0x00D5, 778}, {0x00D6, 778},
    {0x00D7, 584}, {0x00D8, 778}, {0x00D9, 722}, {0x00DA, 722}, {0x00DB, 722}, {0x00DC, 722},
    {0x00DD, 667}, {0x00DE, 667}, {0x00DF, 611}, {0x00E0, 556}, {0x00E1, 556}, {0x00E2, 556},
    {0x00E3, 556}, {0x00E4, 556}, {0x00E5, 556}, {0x00E6, 889}, {0x00E7, 500}, {0x00E8, 556},
    {0x00E9, 556}, {0x00EA, 556}, {0x00EB, 556}, {0x00EC, 278}, {0x00ED, 278}, {0x00EE, 278},
    {0x00EF, 278}, {0x00F0, 556}, {0x00F1, 556}, {0x00F2, 556}, {0x00F3, 556}, {0x00F4, 556},
    {0x00F5, 556}, {0x00F6, 556}, {0x00F7, 549}, {0x00F8, 611}, {0x00F9, 556}, {0x00FA, 556},
    {0x00FB, 556}, {0x00FC, 556}, {0x00FD, 500}, {0x00FE, 556}, {0x00FF, 500}, {0x0394, 668},
    {0x03A9, 748}, {0x03B1, 578}, {0x03B4, 557}, {0x03B7, 556}, {0x03BC, 576}, {0x03C0, 690},
    {0x03C6, 648}, {0x03C9, 781}, {0x0401, 667}, {0x0410, 667}, {0x0411, 656}, {0x0412, 667},
    {0x0413, 542}, {0x0414, 677}, {0x0415, 667}, {0x0416, 923}, {0x0417, 604}, {0x0418, 719},
    {0x0419, 719}, {0x041A, 583}, {0x041B, 656}, {0x041C, 833}, {0x041D, 722}, {0x041E, 778},
    {0x041F, 719}, {0x0420, 667}, {0x0421, 722}, {0x0422, 611}, {0x0423, 635}, {0x0424, 760},
    {0x0425, 667}, {0x0426, 740}, {0x0427, 667}, {0x0428, 917}, {0x0429, 938}, {0x042A, 792},
    {0x042B, 885}, {0x042C, 656}, {0x042D, 719}, {0x042E, 1010}, {0x042F, 722}, {0x0430, 556},
    {0x0431, 573}, {0x0432, 531}, {0x0433, 365}, {0x0434, 583}, {0x0435, 556}, {0x0436, 669},
    {0x0437, 458}, {0x0438, 559}, {0x0439, 559}, {0x043A, 438}, {0x043B, 583}, {0x043C, 688},
    {0x043D, 552}, {0x043E, 556}, {0x043F, 542}, {0x0440, 556}, {0x0441, 500}, {0x0442, 458},
    {0x0443, 500}, {0x0444, 823}, {0x0445, 500}, {0x0446, 573}, {0x0447, 521}, {0x0448, 802},
    {0x0449, 823}, {0x044A, 625}, {0x044B, 719}, {0x044C, 521}, {0x044D, 510}, {0x044E, 750},
    {0x044F, 542}, {0x0451, 556}, {0x2009, 200}, {0x2013, 556}, {0x2014, 1000}, {0x2022, 350},
    {0x2026, 1000}, {0x202F, 200}, {0x2116, 1073}, {0x2192, 1000}, {0x2212, 584}, {0x2248, 549},
    {0x2264, 549}, {0x2265, 549},
});
// clang-format on

constexpr int kDigitWidth = 556;

}  // namespace

std::uint32_t NextCharacter(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0u) == 0xC0u) {
        extra = 1;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        extra = 2;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        extra = 3;
        code = lead & 0x07u;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;  // a sequence cut short by the end of the text
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<std::size_t>(k));
        if ((c & 0xC0u) != 0x80u) {
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (c & 0x3Fu);
    }
    i += static_cast<std::size_t>(extra) + 1;
    // Overlong forms, surrogates and code points beyond Unicode are no characters either.
    constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0xFFFD;
    }
    return code;
}

double ArialTextWidthEm(std::string_view text) {
    long total = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t code = NextCharacter(text, i);
        const auto it =
            std::lower_bound(kAdvances.begin(), kAdvances.end(), code,
                             [](const Advance& a, std::uint32_t c) { return a.code < c; });
        total += it != kAdvances.end() && it->code == code ? it->width : kDigitWidth;
    }
    return static_cast<double>(total) / 1000.0;
}

}  // namespace zaverin::platform
