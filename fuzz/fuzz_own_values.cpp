// A designer's own turns, gap, AL and inductances over any texts, flags and files: values are
// taken within their limits or refused with a message, values shown read back as the same values,
// the file beside a design reads back the texts written, and the values put over any finished
// design give a converter of finite, positive elements (or leave the design as it was).
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "analysis/own_values.h"
#include "fuzz_design.h"
#include "fuzz_support.h"
#include "persist/file_system.h"
#include "persist/keyed_text.h"
#include "persist/own_values_file.h"
#include "persist/windows1251.h"
#include "ui/own_values_input.h"

namespace {

using namespace zaverin;
using analysis::OwnValues;
using fuzz::Check;

std::string ConsumeField(FuzzedDataProvider& data) {
    static constexpr const char* kTexts[] = {
        "",    "0",     "1",     "28",  "3,5",    " 4 ", "0.4",     "1e3",        "1e-300",
        "nan", "inf",   "-1",    "20",  "20.001", "1e6", "1e7",     "0,",         ",5",
        "1.",  "10000", "10001", "0x1", "1 2",    "\t1", "0.00001", "99999.99999"};
    if (data.ConsumeProbability<double>() < 0.6) return data.PickValueInArray(kTexts);
    return data.ConsumeRandomLengthString(16);
}

OwnValueTexts ConsumeTexts(FuzzedDataProvider& data) {
    OwnValueTexts t;
    for (std::string* text : {&t.N1, &t.N2, &t.gap, &t.al, &t.Lm, &t.Lr}) {
        if (data.ConsumeBool()) *text = ConsumeField(data);
    }
    return t;
}

void CheckLimits(const OwnValues& own) {
    for (double v : {own.N1, own.N2}) {
        Check(v == 0 || (v >= 1 && v <= kMaxOwnTurns && v == std::trunc(v)), "whole turns");
    }
    Check(own.gap_mm >= 0 && own.gap_mm <= kMaxOwnGapMm, "a gap within its limit");
    Check(own.AL_nH >= 0 && own.AL_nH <= kMaxOwnAlNh, "an AL within its limit");
    Check(own.Lm_uH >= 0 && own.Lm_uH <= kMaxOwnInductanceUh, "an Lm within its limit");
    Check(own.Lr_uH >= 0 && own.Lr_uH <= kMaxOwnInductanceUh, "an Lr within its limit");
    Check(analysis::ConflictOf(own) == analysis::OwnValuesConflict::None, "no conflict taken");
}

// The values as the window shows them, read back: the same values, shown the same again.
void CheckShownReadsBack(const OwnValues& own) {
    const OwnValueTexts shown = OwnValueTextsOf(own);
    std::string problem;
    const std::optional<OwnValues> back = ReadOwnValueTexts(shown, problem);
    Check(back.has_value(), "shown values read back", problem);
    Check(back->Any() == own.Any(), "shown values are given where they were");
    Check(OwnValueTextsOf(*back) == shown, "values read back show the same");
    for (auto member : {&OwnValues::N1, &OwnValues::N2, &OwnValues::gap_mm, &OwnValues::AL_nH,
                        &OwnValues::Lm_uH, &OwnValues::Lr_uH}) {
        const double a = own.*member, b = (*back).*member;
        Check((a > 0) == (b > 0), "a value shown is a value read back");
        Check(std::abs(a - b) <= 0.5e-4 * (1 + 1e-9) + 1e-12 * a, "shown to four decimals",
              std::to_string(a) + " " + std::to_string(b));
    }
}

void CheckFile(const OwnValueTexts& texts, FuzzedDataProvider& data) {
    MemoryFileSystem fs;
    const std::string name = OwnValuesFileName(data.ConsumeBool() ? "design.sav" : "a.b/c");
    Check(name.size() >= 4 && name.ends_with(".own"), "the own file's name ends with .own", name);
    if (data.ConsumeBool()) {
        // Any bytes as the file.
        fs.files[name] = data.ConsumeRandomLengthString(300);
        OwnValueTexts read;
        try {
            Check(ReadOwnValues(fs, name, read), "an existing file is read");
        } catch (const FileError&) {
            return;  // no text, or a value that runs off the end
        } catch (const KeyLookupError&) {
            return;
        }
        for (const std::string* t : {&read.N1, &read.N2, &read.gap, &read.al, &read.Lm, &read.Lr}) {
            Check(!fuzz::HasControlByte(*t), "a value read is one line", *t);
        }
        std::string problem;
        if (const std::optional<OwnValues> own = ReadOwnValueTexts(read, problem))
            CheckLimits(*own);
        return;
    }
    // No field of the window and no argument of the command line holds a zero byte.
    for (const std::string* t :
         {&texts.N1, &texts.N2, &texts.gap, &texts.al, &texts.Lm, &texts.Lr}) {
        if (t->find('\0') != std::string::npos) return;
    }
    try {
        WriteOwnValues(fs, name, texts);
    } catch (const EncodingError&) {
        Check(fs.files.count(name) == 0, "a refused write writes nothing");
        return;
    }
    OwnValueTexts read;
    Check(ReadOwnValues(fs, name, read), "a written file is read");
    bool plain = true;
    for (const std::string* t :
         {&texts.N1, &texts.N2, &texts.gap, &texts.al, &texts.Lm, &texts.Lr}) {
        plain = plain && !fuzz::HasControlByte(*t) && !fuzz::HasEdgeSpace(*t) &&
                t->find('\t') == std::string::npos;
        // Keys are found as in every keyed file of the program, anywhere after the section's
        // head: a text holding a key's name or an "=" (never a number) may be read as another.
        for (const char* key : {"N1", "N2", "gap", "al", "Lm", "Lr", "="}) {
            plain = plain && t->find(key) == std::string::npos;
        }
    }
    if (plain) Check(read == texts, "the file reads back the texts written");
}

void CheckApplied(const OwnValues& own, FuzzedDataProvider& data) {
    const fuzz::FuzzedDesign design = fuzz::FuzzDesign(data);
    const DesignNumbers& d = design.numbers;
    const DesignNumbers applied = analysis::WithOwnValues(d, own);
    std::ostringstream json;
    json << "{\"x\":0";
    WriteOwnValuesJson(json, own, applied);
    json << "}";  // the object the command line writes the fragment into
    Check(nlohmann::json::accept(json.str()), "the JSON of the own values is JSON", json.str());
    (void)OwnValuesLine(own, applied);
    if (!d.computed || !own.Any()) return;
    bool finite = true;
    for (double x :
         {d.N1, d.N2, d.Lm, d.Lr, d.AL, d.kfill, d.strand1, d.strand2, d.strands1, d.strands2}) {
        finite = finite && std::isfinite(x);
    }
    // A design the calculation finished: positive turns and elements.
    if (!finite || !(d.N1 > 0 && d.N2 > 0 && d.Lm > 0 && d.Lr > 0 && d.AL > 0 && d.kfill >= 0)) {
        return;
    }
    // A core of physical data: positive area, path and permeability (the material's above the
    // listed one), no negative gap of its own.
    const GapCore& core = d.core;
    if (!(std::isfinite(core.Ae) && core.Ae > 0 && std::isfinite(core.le) && core.le > 0 &&
          std::isfinite(core.materialMu) && core.materialMu > 1 && std::isfinite(core.gap0) &&
          core.gap0 >= 0 && std::isfinite(core.k1) && std::isfinite(core.k2) &&
          (!core.HasGapCurve() || (core.k1 > 0 && core.k2 < 0)))) {
        return;
    }
    Check(applied.N1 == (own.N1 > 0 ? own.N1 : d.N1) && applied.N2 == (own.N2 > 0 ? own.N2 : d.N2),
          "the turns are the own ones");
    for (double x : {applied.Lm, applied.Lr, applied.AL}) {
        Check(std::isfinite(x) && x > 0, "own values give a converter of positive elements",
              std::to_string(x));
    }
    Check(std::isfinite(applied.kfill) && applied.kfill >= 0, "the window fill is a number",
          std::to_string(applied.kfill));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const OwnValueTexts texts = ConsumeTexts(data);
    std::string problem;
    const std::optional<OwnValues> own = ReadOwnValueTexts(texts, problem);
    Check(own.has_value() == problem.empty(), "values are taken or refused with a message");
    if (own) {
        CheckLimits(*own);
        CheckShownReadsBack(*own);
    }

    // The command line's flags.
    static constexpr const char* kFlags[] = {"--turns", "--gap", "--al", "--lm", "--lr", "--x"};
    OwnValues flags;
    for (int k = data.ConsumeIntegralInRange(0, 4); k > 0; --k) {
        const std::string flag = data.PickValueInArray(kFlags);
        const std::optional<std::string> value =
            data.ConsumeBool() ? std::optional<std::string>(ConsumeField(data)) : std::nullopt;
        const std::optional<std::string> taken = TakeOwnValueFlag(flag, value, flags);
        Check(taken.has_value() == (flag != "--x"), "every own flag is known", flag);
    }
    if (analysis::ConflictOf(flags) == analysis::OwnValuesConflict::None) {
        CheckLimits(flags);
        CheckShownReadsBack(flags);
    }

    CheckFile(texts, data);
    CheckApplied(own.value_or(flags), data);
    return 0;
}
