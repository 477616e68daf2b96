/*
 * Works on the core database as raw text. It lists names by shape through substring scans, reads a
 * record's keyed values from the name's first occurrence onward, computes core data from
 * dimensions, and composes, appends and cuts records. AddCoreRecord and DeleteCoreRecord take the
 * folder lock and re-read the file through ReadCoreDatabaseForEdit. They then change the text,
 * write it, and only after the write replace `baseText`. Before anything is written, an add runs
 * NewCoreProblem, which appends the record to a copy of the text and reads it back through the
 * same lookups and the Windows-1251 round trip.
 */
#include "refdata/core_database.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "calc/number.h"
#include "persist/windows1251.h"
#include "text/catalogue.h"

namespace zaverin {

namespace {

// The dimension mode works with π rounded to eleven decimals, as its records always had it.
constexpr double kRoundedPi = 3.14159265359;

// The prefixes that list a name under shapes 0..3, and those the add command puts in front.
constexpr std::array<std::string_view, 4> kListPrefixes = {"E ", "EI", "ER", "ETD"};
constexpr std::array<std::string_view, 5> kNamePrefixes = {"E ", "EI ", "ER ", "ETD ", "R "};

// printf "%.<precision>f" in the "C" locale.
std::string Fixed(double value, int precision) {
    // The fixed rendering of the largest double has 309 integer digits, so 400 bytes hold it at
    // the small precisions used here. A conversion failure yields an empty text.
    char buffer[400];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

// The name running from `start` to the next "]" (empty when there is none), appended to
// `names`. Returns the position of that "]", or npos.
std::size_t TakeName(std::string_view text, std::size_t start, std::vector<std::string>& names) {
    // The name starts wherever the caller's match starts. For "[E 25 N87]" scanned with "E ", it
    // starts at index 1, so the name "E 25 N87" keeps its prefix. A npos return ends the caller's
    // loop.
    std::size_t end = text.find(']', start);
    names.emplace_back(end == std::string_view::npos ? std::string_view()
                                                     : text.substr(start, end - start));
    return end;
}

}  // namespace

bool CanOpenCoreDatabase(FileSystem& fs) {
    return fs.CanOpenForReadWrite(kCoreDatabaseFileName);
}

bool LoadCoreDatabase(FileSystem& fs, KeyedText& baseText) {
    return ReadWholeFile(fs, kCoreDatabaseFileName, OpenMode::ReadOnly, baseText);
}

KeyedText ReadCoreDatabaseForEdit(FileSystem& fs, bool mayCreate) {
    const std::string name = kCoreDatabaseFileName;
    KeyedText current;
    current.fileName = name;
    bool exists = false;
    try {
        // A false result means the file does not exist; a read failure throws instead.
        exists = ReadWholeFile(fs, name, OpenMode::ReadOnly, current);
    } catch (const FileError& error) {
        // The reason is kept and the unchanged-database text is added, so every refusal ends the
        // same way.
        throw FileError(name, std::string(error.what()) + kCoreDatabaseUnchanged);
    }
    if (!exists) {
        // The empty text already carries the file name, so the add writes a new file from it.
        if (mayCreate) return current;
        throw FileError(name, std::string(kCoreDatabaseMissingMessage) + kCoreDatabaseUnchanged);
    }
    // An existing file must also open for writing; this is checked here, before the caller
    // composes any change.
    if (!CanOpenCoreDatabase(fs)) {
        throw FileError(name,
                        text::Fill(text::kCoreDatabaseProtected, {name}) + kCoreDatabaseUnchanged);
    }
    return current;
}

std::vector<std::string> ListCoreNames(std::string_view text, int shape) {
    std::vector<std::string> names;
    constexpr std::size_t npos = std::string_view::npos;
    std::size_t pos = 0;
    // The prefix is searched anywhere, not only after "[". The search resumes at the "]" that
    // ended the previous name, so "[E 25]...[E 30]" lists "E 25" and then "E 30".
    if (shape >= 0 && shape <= 3) {
        const std::string_view prefix = kListPrefixes[static_cast<std::size_t>(shape)];
        for (;;) {
            std::size_t start = text.find(prefix, pos);
            if (start == npos) break;
            pos = TakeName(text, start, names);
            if (pos == npos) break;
        }
    } else if (shape == 4) {
        for (;;) {
            std::size_t start = text.find("R ", pos);
            if (start == npos) break;
            // In "[ER 11]", the "R " at index 2 follows an 'E', so it is skipped by one byte and
            // scanning goes on.
            if (start == 0 || text[start - 1] != '[') {
                pos = start + 1;  // the "R " of "ER " and the like
                continue;
            }
            pos = TakeName(text, start, names);
            if (pos == npos) break;
        }
    } else if (shape == kOtherShape) {
        // Every "[" is tested. "[P 14]" is listed, "[E 25]" and "[R 10]" are skipped, and "[RM 8]"
        // is listed. An 'R' that is the last byte of the text is also skipped.
        for (;;) {
            std::size_t bracket = text.find('[', pos);
            if (bracket == npos) break;
            std::size_t a = bracket + 1;
            if (a < text.size() && text[a] == 'E') {
                pos = a;
                continue;
            }
            if (a < text.size() && text[a] == 'R' && (a + 1 >= text.size() || text[a + 1] != 'M')) {
                pos = a + 1;
                continue;
            }
            // Unlike the prefix scans, the name starts just after the "[".
            pos = TakeName(text, a, names);
            if (pos == npos) break;
        }
    }
    return names;
}

int ShapeOfName(std::string_view name) {
    // Order matters: "ER 11" also contains "R ", but "ER" is tested first and gives 2. "EI 25" has
    // no "E " and gives 1.
    constexpr std::array<std::string_view, 5> kTests = {"E ", "EI", "ER", "ETD", "R "};
    for (std::size_t k = 0; k < kTests.size(); ++k) {
        if (name.find(kTests[k]) != std::string_view::npos) return static_cast<int>(k);
    }
    return kOtherShape;
}

CoreValues ReadCoreValues(const KeyedText& baseText, const std::string& name) {
    CoreValues values;
    CoreRecord& r = values.record;
    r.name = name;
    // Every key is looked up after the first occurrence of the name, found once.
    const std::size_t at = baseText.text.find(name);
    r.Ae = GetSectionValueAt(baseText, at, "Ae");
    r.An = GetSectionValueAt(baseText, at, "An");
    r.le = GetSectionValueAt(baseText, at, "le");
    r.mu = GetSectionValueAt(baseText, at, "mu");
    values.Ae = ToNumber(r.Ae);
    values.An = ToNumber(r.An);
    values.le = ToNumber(r.le);
    values.mu = ToInteger(r.mu);
    // mm times mm² gives mm³, and dividing by 1000 gives cm³. With le 100 and Ae 50, that is 5000
    // mm³, shown as "5.000".
    values.Ve_cm3 = values.le * values.Ae / 1000;
    values.Ve = Fixed(values.Ve_cm3, 3);
    // k1 and k2 are kept only as numbers. They get no text field.
    r.k1 = NumberOf(GetSectionValueAt(baseText, at, "k1"));
    r.k2 = NumberOf(GetSectionValueAt(baseText, at, "k2"));
    return values;
}

RequiredDimensions DimensionsRequired(int shape) {
    switch (shape) {
        case 0:
        case 2:
        case 3:
            return {true, true, true, true, true, true, false};
        case 1:
            return {true, true, true, true, true, true, true};
        case 4:
            return {true, true, true, false, false, false, false};
        default:
            return {false, false, false, false, false, false, false};
    }
}

std::optional<CoreDataTexts> CoreDataFromDimensions(int shape, const CoreDimensions& d) {
    double Ae = 0;
    double An = 0;
    double le = 0;
    // The path length of the E family: outer leg, half the yoke each side, centre leg, window.
    const double leE = (d.H - d.h) + d.D / 2 + (d.B - d.D) + (d.A - d.B) / 2 + 4 * d.h;
    switch (shape) {
        case 0:
            Ae = d.C * d.D;
            An = 0.8 * (d.B - d.D) * d.h;
            le = leE;
            break;
        case 1:
            Ae = d.C * d.D;
            // EI takes half the window area of the E shape.
            An = 0.8 * 0.5 * (d.B - d.D) * d.h;
            le = (d.B - d.D) + (d.A - d.B) / 2 + d.D / 2 + 2 * d.h + (d.H - d.h + d.I) / 2;
            break;
        case 2:
        case 3:
            // The centre leg is round here: it is the area of a circle of diameter D.
            Ae = kRoundedPi * d.D * d.D / 4;
            An = 0.8 * (d.B - d.D) * d.h;
            le = leE;
            break;
        case 4:
            // A and B are the outer and inner diameters. For A=20, B=10 and C=5, Ae is 25 and le
            // is π·15, which gives "47.1".
            Ae = (d.A - d.B) * d.C / 2;
            An = 0.7 * kRoundedPi * d.B * d.B / 4;
            le = kRoundedPi * (d.A + d.B) / 2;
            break;
        default:
            return std::nullopt;
    }
    return CoreDataTexts{Fixed(Ae, 2), Fixed(An, 2), Fixed(le, 1)};
}

std::string CompleteCoreName(std::string name, int shape, const std::string& mater) {
    // An empty material is found at position 0, so nothing is appended.
    if (name.find(mater) == std::string::npos) name += " " + mater;
    if (shape >= 0 && shape < static_cast<int>(kNamePrefixes.size())) {
        const std::string_view prefix = kNamePrefixes[static_cast<std::size_t>(shape)];
        // With shape 1, "25 N87" becomes "EI 25 N87". A name that already holds the prefix
        // anywhere is left as it is.
        if (name.find(prefix) == std::string::npos) name.insert(0, prefix);
    }
    return name;
}

std::optional<std::string> CoreNameProblem(std::string_view name) {
    if (name.find_first_of("[]") != std::string_view::npos) {
        return text::kBracketsInNameMessage.str();
    }
    if (text::HasControlCharacter(name)) {
        return text::kControlInNameMessage.str();
    }
    if (std::optional<std::string> c = FirstUnencodableCharacter(name)) {
        return text::Fill(text::kUnencodableInNameMessage, {*c});
    }
    return std::nullopt;
}

std::string ComposeCoreRecord(std::string_view name, std::string_view Ae, std::string_view An,
                              std::string_view le, std::string_view mu) {
    std::string record = "[";
    record.append(name).append("]\r\nAe = ").append(Ae);
    record.append("\r\nAn = ").append(An).append("\r\nle = ").append(le);
    record.append("\r\nmu = ").append(mu).append("\r\n\r\n");
    return record;
}

bool CutCoreRecord(std::string& text, std::string_view name) {
    if (name.empty()) return false;
    std::string head = "[";
    head.append(name).append("]");
    std::size_t start = text.find(head);
    if (start == std::string::npos) return false;
    // The end of the cut is searched only past the head, so the head's own "[" cannot end it. The
    // record's trailing blank line goes with it.
    std::size_t next = text.find('[', start + head.size());
    text.erase(start, next == std::string::npos ? std::string::npos : next - start);
    return true;
}

std::optional<ReadBackProblem> NewRecordReadBackProblem(std::string_view text,
                                                        const std::string& name,
                                                        std::string_view Ae, std::string_view An,
                                                        std::string_view le, std::string_view mu) {
    using Kind = ReadBackProblem::Kind;
    // ReadCoreValues starts its lookups at the name itself, not past it. A key inside the name
    // would therefore be met before the record's own line.
    for (std::string_view key : kCoreRecordKeys) {
        if (name.find(key) != std::string::npos)
            return ReadBackProblem{Kind::NameHoldsKey, {key.begin(), key.end()}};
    }
    const std::string record = ComposeCoreRecord(name, Ae, An, le, mu);
    KeyedText full{kCoreDatabaseFileName, WithRecordAppended(text, record)};
    // The new head begins at `head`, so its name sits at head + 1. An earlier find means a lookup
    // would start in older text; for example, "25 N87" would be found inside "[E 25 N87]".
    const std::size_t head = full.text.size() - record.size();
    const std::size_t first = full.text.find(name);
    if (first != head + 1) {
        // The earlier head that holds the name, when it is one.
        std::string earlier;
        const std::size_t open = full.text.rfind('[', first);
        const std::size_t close = full.text.find(']', first);
        if (open != std::string::npos && close != std::string::npos &&
            close >= first + name.size()) {
            const std::string_view candidate =
                std::string_view(full.text).substr(open + 1, close - open - 1);
            // A candidate holding "[" or a line break means the name was found outside any head,
            // in a value or between records. The detail then stays empty.
            if (candidate.find_first_of("[\r\n") == std::string_view::npos) earlier = candidate;
        }
        return ReadBackProblem{Kind::NameInsideEarlier, std::move(earlier)};
    }
    // The file is written in Windows-1251 and read as UTF-8 when its bytes happen to be valid
    // UTF-8 throughout (persist/windows1251.h): a record whose letters make it so would read
    // back as other letters ("РќРљ" as "НК"), and could then be neither selected nor deleted.
    try {
        if (DecodeFileText(EncodeWindows1251(full.text, kCoreDatabaseFileName)) != full.text) {
            return ReadBackProblem{Kind::ValuesDiffer, {}};
        }
    } catch (const EncodingError&) {
        // A character Windows-1251 lacks: the write refuses it with its own message.
    }
    // The values as the core data fields would show them: commas as points, spaces trimmed.
    auto shown = [](std::string_view typed) {
        std::string value(typed);
        std::replace(value.begin(), value.end(), ',', '.');
        const std::size_t from = value.find_first_not_of(' ');
        if (from == std::string::npos) return std::string();
        return value.substr(from, value.find_last_not_of(' ') - from + 1);
    };
    // The record is read back just as selecting the core would read it. The record writes no k1 or
    // k2 line, so both must read back as 0.
    const CoreValues read = ReadCoreValues(full, name);
    if (read.record.Ae != shown(Ae) || read.record.An != shown(An) || read.record.le != shown(le) ||
        read.record.mu != shown(mu) || read.record.k1 != 0 || read.record.k2 != 0) {
        return ReadBackProblem{Kind::ValuesDiffer, {}};
    }
    return std::nullopt;
}

std::string WithRecordAppended(std::string_view text, std::string_view record) {
    std::string full;
    full.reserve(text.size() + record.size() + 2);
    full.append(text);
    // A text ending in "\r" gets only "\n", which completes its CRLF. An empty text gets nothing,
    // so a new file starts with the head.
    if (!full.empty() && full.back() != '\n') full.append(full.back() == '\r' ? "\n" : "\r\n");
    full.append(record);
    return full;
}

std::optional<ReadBackProblem> NewCoreProblem(std::string_view text, const NewCore& core) {
    // Only the exact bracketed head is checked here. The name occurring inside other heads is
    // caught by NewRecordReadBackProblem.
    if (text.find("[" + core.name + "]") != std::string_view::npos) {
        // A second record of the same name could never be selected: the first one is found.
        return ReadBackProblem{ReadBackProblem::Kind::AlreadyInBase, {}};
    }
    return NewRecordReadBackProblem(text, core.name, core.Ae, core.An, core.le, core.mu);
}

std::string NewCoreProblemMessage(const std::string& name, const ReadBackProblem& problem) {
    switch (problem.kind) {
        case ReadBackProblem::Kind::AlreadyInBase:
            return text::Fill(text::kAlreadyInBaseMessage, {name});
        case ReadBackProblem::Kind::NameHoldsKey:
            return text::Fill(text::kNameHoldsKeyMessage, {name, problem.detail});
        case ReadBackProblem::Kind::NameInsideEarlier:
            if (problem.detail.empty()) return text::Fill(text::kNameEarlierMessage, {name});
            return text::Fill(text::kNameInsideEarlierMessage, {name, problem.detail});
        case ReadBackProblem::Kind::ValuesDiffer:
            break;
    }
    // ValuesDiffer breaks out of the switch to this shared message.
    return text::kValuesDifferMessage.str();
}

std::optional<ReadBackProblem> AddCoreRecord(FileSystem& fs, KeyedText& baseText,
                                             const NewCore& core, bool mayCreate) {
    // The lock lives until the function returns, so the re-read, the check and the write all
    // happen under it.
    const FolderLock lock = fs.LockFolder(kCoreDatabaseFileName);
    KeyedText current = ReadCoreDatabaseForEdit(fs, mayCreate);
    if (std::optional<ReadBackProblem> problem = NewCoreProblem(current.text, core)) {
        return problem;
    }
    std::string text = WithRecordAppended(
        current.text, ComposeCoreRecord(core.name, core.Ae, core.An, core.le, core.mu));
    WriteTextFile(fs, kCoreDatabaseFileName, text);
    baseText.fileName = kCoreDatabaseFileName;
    baseText.text = std::move(text);
    return std::nullopt;
}

bool DeleteCoreRecord(FileSystem& fs, KeyedText& baseText, std::string_view name) {
    const FolderLock lock = fs.LockFolder(kCoreDatabaseFileName);
    // A delete never creates the file: a missing database throws.
    std::string text = ReadCoreDatabaseForEdit(fs, /*mayCreate=*/false).text;
    if (!CutCoreRecord(text, name)) return false;
    WriteTextFile(fs, kCoreDatabaseFileName, text);
    baseText.fileName = kCoreDatabaseFileName;
    baseText.text = std::move(text);
    return true;
}

}  // namespace zaverin
