// Random user sessions: the main window driven by thousands of random actions over a copy of the
// shipped data on disk, from fixed seeds. After every action the window and the folder are
// checked: nothing escaped, no error box appeared without a cause, no file changed except as the
// command meant it to, every design file reads back, and the core database lists every core it
// held except those deleted, and those added. The check window is opened, given any inputs,
// applied, left open over calculations and closed among the other actions: whenever it is open
// it shows the check of the last calculation with its inputs (the tolerances and the corners, the
// designer's own turns, gap or inductances, a turn pair taken from a finding, the waveforms of a
// row clicked), and its files hold what it last applied. The core adviser is opened, run, stopped,
// filtered, sorted and picked from: whenever it is open its list holds the ranking of a fresh run
// for the inputs it was opened with, in the order its headings ask for. Sessions in English show
// English texts only and give the same numbers and files as the same session in Russian.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/advise.h"
#include "analysis/check.h"
#include "analysis/corners.h"
#include "analysis/finding_advice.h"
#include "analysis/own_values.h"
#include "analysis/waveforms.h"
#include "persist/check_settings.h"
#include "persist/design_file.h"
#include "persist/keyed_text.h"
#include "persist/own_values_file.h"
#include "persist/windows1251.h"
#include "platform/recording_painter.h"
#include "platform/resources.h"
#include "refdata/core_database.h"
#include "refdata/core_geometry.h"
#include "refdata/materials.h"
#include "refdata/wire_table.h"
#include "resource.h"
#include "session_support.h"
#include "templates.h"
#include "text/catalogue.h"
#include "ui/advise_cores.h"
#include "ui/advise_dlg.h"
#include "ui/advise_presenter.h"
#include "ui/check_dlg.h"
#include "ui/check_options.h"
#include "ui/check_table.h"
#include "ui/frequency_story.h"
#include "ui/loss_data.h"
#include "ui/own_values_input.h"
#include "ui/waveform_view.h"

namespace zaverin {
namespace {

using platform::Dialog;
using platform::KeyCode;
using platform::kIdCancel;
using platform::kIdOk;
using platform::MessageRecord;
using platform::ScriptedHost;
using res::ControlKind;
using testing::Fault;
using testing::FaultStep;
using testing::ShippedDataOnDisk;
using text::kErrorCaption;
namespace id = res;

// Steps per seed; with the checks after each step the three seeds together run in about
// 25 seconds in the sanitizer build.
constexpr int kSteps = 2500;

// The texts the checks look for, in the language of the run.
std::string FileUnchangedSentence() {  // "Файл на диске не изменён."
    const std::string pattern(text::kWriteErrorMessage.get());
    return pattern.substr(pattern.find("%2. ") + 4);
}
std::string UnencodableInfix() {  // "» не записан: символ «"
    const std::string pattern(text::kUnencodableMessage.get());
    const std::size_t from = pattern.find("%1") + 2;
    return pattern.substr(from, pattern.find("%2") - from);
}
std::string WriteErrorPrefix(const std::string& file) {  // "Не удалось записать файл «x»: "
    const std::string filled = text::Fill(text::kWriteErrorMessage, {file, "\x01"});
    return filled.substr(0, filled.find('\x01'));
}

bool HasCyrillic(std::string_view text) {
    // Every Cyrillic letter is encoded in UTF-8 with a lead byte 0xD0..0xD3.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0xD0 && b <= 0xD3;
    });
}

// The Russian wording of the catalogue's texts: each entry's pieces between its "%N" places,
// those with a Cyrillic word long enough not to come from a user's text by chance.
const std::vector<std::string>& RussianPieces() {
    static const std::vector<std::string> pieces = [] {
        std::vector<std::string> all;
        for (const text::NamedText& entry : text::kAllTexts) {
            const std::string_view ru = entry.text->ru;
            std::size_t from = 0;
            while (from <= ru.size()) {
                std::size_t to = ru.find('%', from);
                while (to != std::string_view::npos && to + 1 < ru.size() &&
                       !(ru[to + 1] >= '1' && ru[to + 1] <= '9')) {
                    to = ru.find('%', to + 1);
                }
                const std::string_view piece = ru.substr(
                    from, to == std::string_view::npos ? std::string_view::npos : to - from);
                if (piece.size() >= 24 && HasCyrillic(piece)) all.emplace_back(piece);
                if (to == std::string_view::npos) break;
                from = to + 2;
            }
        }
        return all;
    }();
    return pieces;
}

// Where a Russian text of the catalogue shows in a text of an English run, that text.
std::optional<std::string> RussianIn(std::string_view text) {
    if (!HasCyrillic(text)) return std::nullopt;
    for (const std::string& piece : RussianPieces()) {
        if (text.find(piece) != std::string_view::npos) return piece;
    }
    return std::nullopt;
}

std::string Exact(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// Every number and word of a check's report; the findings' texts only with `withTexts` (they are
// in the language of the run).
std::string ReportPrint(const analysis::CheckReport& r, bool withTexts) {
    std::ostringstream out;
    out << r.computed << ' ' << Exact(r.n) << ' ' << Exact(r.n_target) << ' '
        << Exact(r.options.cossPf) << ' ' << r.zvsBoundaryFound << ' ' << Exact(r.zvs_boundary_Hz)
        << ' ' << r.peakFound << ' ' << Exact(r.peak_M) << ' ' << Exact(r.peak_f_Hz) << '\n';
    for (const analysis::OperatingPoint& p : r.points) {
        out << static_cast<int>(p.supply) << ' ' << Exact(p.U) << ' ' << Exact(p.load) << ' '
            << p.reached << ' ' << Exact(p.f_Hz) << ' ' << Exact(p.M) << ' ' << p.mode << ' '
            << p.zvs << ' ' << Exact(p.i_off_A) << ' ' << Exact(p.q_dead_C) << ' '
            << Exact(p.ILr_rms_A) << ' ' << Exact(p.ILr_peak_A) << ' ' << Exact(p.ILm_peak_A) << ' '
            << Exact(p.UCr_peak_V) << ' ' << Exact(p.Isec_rms_A) << ' ' << Exact(p.Idiode_rms_A)
            << ' ' << Exact(p.B_peak_T) << ' ' << Exact(p.Pcore_W) << '\n';
    }
    for (const analysis::Finding& f : r.findings) {
        out << FindingKey(f.code);
        if (withTexts) out << ": " << FindingText(f, r);
        out << '\n';
    }
    return out.str();
}

std::string CornersPrint(const CornersTable& t) {
    std::ostringstream out;
    out << t.line << '\n';
    for (std::size_t i = 0; i < t.names.size(); ++i) out << t.names[i] << ' ';
    for (std::size_t i = 0; i < t.units.size(); ++i) out << t.units[i] << ' ';
    for (const std::vector<std::string>& row : t.rows) {
        out << '\n';
        for (const std::string& cell : row) out << cell << '\t';
    }
    return out.str();
}

std::string WaveformsPrint(const analysis::PointWaveforms& waves) {
    std::ostringstream out;
    WriteWaveformCsv(out, waves);
    return out.str();
}

// Every number of an adviser's row (its messages are in the language of the run).
std::string AdviseRowPrint(const analysis::AdviseRow& r) {
    std::ostringstream out;
    out << r.index << ' ' << r.computed << ' ' << r.feasible << ' ' << static_cast<int>(r.reason)
        << ' ' << r.reasonPoint << ' ' << static_cast<int>(r.reasonSupply) << ' '
        << Exact(r.reasonLoad) << ' ' << Exact(r.fLow_Hz) << ' ' << Exact(r.fHigh_Hz) << ' '
        << Exact(r.P_transformer_W) << ' ' << Exact(r.T_core_C) << ' ' << Exact(r.Ve_cm3) << ' '
        << Exact(r.eta) << ' ' << Exact(r.B_peak_T) << ' ' << Exact(r.N1) << ' ' << Exact(r.N2)
        << ' ' << Exact(r.kfill) << ' ' << r.zazor << ' ' << r.lossesComputed << ' '
        << r.messages.size();
    return out.str();
}

// The figure an adviser's heading sorts by (NaN: unknown), as the user reads the column.
double ColumnFigure(const analysis::AdviseRow& row, int column) {
    switch (static_cast<AdviseColumn>(column)) {
        case AdviseColumn::Feasible:
            return row.computed ? (row.feasible ? 0 : 1) : 2;
        case AdviseColumn::FRange:
            return row.fLow_Hz;
        case AdviseColumn::Loss:
            return row.P_transformer_W;
        case AdviseColumn::Temperature:
            return row.T_core_C;
        case AdviseColumn::Volume:
            return row.Ve_cm3;
        case AdviseColumn::Eta:
            return row.eta;
        default:
            return std::nan("");
    }
}

// Pieces random texts are made of: numbers in both notations, signs, words the program knows,
// letters Latin and Cyrillic, brackets, format directives and characters without a
// Windows-1251 form.
const char* const kPieces[] = {
    "0",           "1",   "2",   "5",    "9",   "12",  "100",       "0,5",      "0.45",
    "-",           "+",   ",",   ".",    "e",   "E",   "e-3",       "1e308",    "-1e308",
    "1e-320",      "nan", "inf", "-inf", "NaN", "INF", "0x1A",      " ",        "  ",
    "a",           "z",   "Q",   "j",    "ko",  "Fr",  "Ae",        "mu",       "k1",
    "le",          "=",   "[",   "]",    "(",   ")",   "{",         "}",        "/",
    "\\",          "\"",  "'",   "%",    "%s",  "%n",  "Ж",         "ы",        "ё",
    "Ё",           "кГц", "Ом",  "№",    "«",   "€",   "中",        "😀",        "✓",
    "ER",          "ETD", "EI",  "E ",   "R ",  "RM",  "N87 Epcos", "40/16/12", "INI_DATA",
    "Zaverin.ini", "..",  "~"};

class Random {
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // 0 .. n-1 (0 for n <= 0).
    int Below(int n) {
        if (n <= 0) return 0;
        return static_cast<int>(engine_() % static_cast<std::uint32_t>(n));
    }
    bool Percent(int p) { return Below(100) < p; }
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }

    std::string Text() {
        const int kind = Below(100);
        if (kind < 8) return "";
        if (kind < 12) {  // huge
            std::string piece = Pick(kPieces);
            std::string text;
            const int times = 500 + Below(4000);
            for (int i = 0; i < times; ++i) text += piece;
            return text;
        }
        const int count = kind < 85 ? 1 + Below(5) : 6 + Below(15);
        std::string text;
        for (int i = 0; i < count; ++i) text += Pick(kPieces);
        return text;
    }

    // A plausible number as a user types it.
    std::string Number() {
        std::string text = std::to_string(1 + Below(60));
        if (Percent(40)) text += (Percent(50) ? "," : ".") + std::to_string(Below(10));
        return text;
    }

  private:
    std::mt19937 engine_;
};

std::string Normalized(std::string text) {
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

// A name the save command cannot write: a folder part, or longer than a name may be.
bool Unwritable(const std::string& name) {
    return name.find('/') != std::string::npos || WithSaveExtension(name).size() > 255;
}

int CheckedRadio(const Dialog& dlg, int firstId) {
    const std::vector<int> group = dlg.RadioGroup(firstId);
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (dlg.IsDlgButtonChecked(group[i]) != 0) return static_cast<int>(i);
    }
    return -1;
}

// The values of a design file as the program reads them.
std::optional<DesignInputs> ReadDesign(FileSystem& fs, const std::string& name, std::string& core) {
    DesignInputs read;
    if (!ReadDesignFile(fs, name, read, core)) return std::nullopt;
    return read;
}

// Whether the program refuses to load the file as a design (no design key has a value in it: the
// check's or the language's settings, listed by the open picker beside the designs).
bool RefusedAsNoDesign(FileSystem& fs, const std::string& name) {
    DesignInputs read;
    std::string core;
    try {
        LoadDesignFile(fs, name, read, core);
    } catch (const FileError& error) {
        return std::string(error.what()) == text::Fill(text::kNotDesignFileMessage, {name});
    }
    return false;
}

// The folder's files and their bytes. A file is read again only when its inode, size or
// modification time changed: every write of the program renames a new file over the old one,
// which always gives the name another inode, so no write goes unseen.
class FolderWatch {
  public:
    using Files = std::map<std::string, std::shared_ptr<const std::string>>;

    explicit FolderWatch(std::filesystem::path folder) : folder_(std::move(folder)) {}

    Files Look() {
        Files files;
        std::map<std::string, Seen> seen;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            struct stat status {};
            if (::lstat(entry.path().c_str(), &status) != 0) continue;
            Seen now{status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec,
                     nullptr};
            const auto old = seen_.find(name);
            if (old != seen_.end() && old->second.Same(now)) {
                now.bytes = old->second.bytes;
            } else if (S_ISREG(status.st_mode)) {
                std::ifstream in(entry.path(), std::ios::binary);
                now.bytes = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>());
            } else {
                now.bytes = std::make_shared<const std::string>("<not a file>");
            }
            files[name] = now.bytes;
            seen[name] = std::move(now);
        }
        seen_ = std::move(seen);
        return files;
    }

  private:
    struct Seen {
        ino_t ino;
        off_t size;
        time_t seconds;
        long nanoseconds;
        std::shared_ptr<const std::string> bytes;
        bool Same(const Seen& o) const {
            return ino == o.ino && size == o.size && seconds == o.seconds &&
                   nanoseconds == o.nanoseconds;
        }
    };
    std::filesystem::path folder_;
    std::map<std::string, Seen> seen_;
};

bool SameFiles(const FolderWatch::Files& a, const FolderWatch::Files& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first) return false;
        if (i->second != j->second && *i->second != *j->second) return false;
    }
    return true;
}

// What a session saw after each step, in words that do not depend on the language.
using Record = std::vector<std::string>;

class Session {
  public:
    // `workbench`: the session also loads a design the check can run, works with the check
    // window's own values, turn pairs, waveforms and tolerances, and with the adviser.
    explicit Session(std::uint32_t seed, Record* record = nullptr, bool workbench = false)
        : random_(seed), record_(record), workbench_(workbench) {
        const std::string db = data_.folder.Read(kCoreDatabaseFileName);
        const std::string text = DecodeFileText(db);
        heads_ = testing::CoreHeads(text);
        listed_ = testing::ListedHeads(text);
        EXPECT_EQ(listed_.size(), heads_.size()) << "every shipped core is listed";
        KeepSoundDesign();
        Start();
        EXPECT_FALSE(dlg_->ended());
        EXPECT_TRUE(host_->messages().empty());
        TakeCalculation();
        CheckLanguageOfWindow(*dlg_);
    }

    // A design the check can run, with own turns beside it whose ratio is off its target, so that
    // the check window has rows to click and turn pairs to offer: put back before a step that
    // finds it changed, as a user copies a design into the folder.
    static constexpr const char* kSoundDesign = "sound.sav";
    static constexpr const char* kSoundOwn = "sound.own";
    void KeepSoundDesign() {
        if (!workbench_) return;
        DesignInputs sound;
        sound.core = "E 40/16/12 N87 Epcos";
        const std::string design = EncodeWindows1251(DesignFileText(sound), kSoundDesign);
        const std::string own =
            EncodeWindows1251(OwnValuesFileText({"40", "", "", "", "", ""}), kSoundOwn);
        const std::set<std::string> entries = data_.folder.Entries();
        bool changed = false;
        for (const auto& [name, bytes] :
             {std::pair{kSoundDesign, design}, std::pair{kSoundOwn, own}}) {
            if (entries.count(name) == 0 || data_.folder.Read(name) != bytes) {
                std::filesystem::remove(data_.folder.path() / name);
                data_.folder.Write(name, bytes);
                changed = true;
            }
        }
        if (changed) files_ = watch_.Look();
    }

    // `expectReach`: a workbench session long enough to reach every part of the check window and
    // of the adviser.
    void Run(int steps, bool expectReach = true) {
        for (step_ = 0; step_ < steps; ++step_) {
            Step();
            if (::testing::Test::HasFailure()) return;
        }
        CheckWholeFolder();
        CheckDesignFiles();
        // The session reached every command that writes, and ended and started the window.
        EXPECT_GT(adds_, 0);
        EXPECT_GT(deletes_, 0);
        EXPECT_GT(saves_, 0);
        EXPECT_GT(loads_, 0);
        EXPECT_GT(starts_, 2);
        EXPECT_GT(faults_, 0);
        // And it opened the check window, applied inputs there and calculated with it open.
        EXPECT_GT(checkOpens_, 2);
        EXPECT_GT(checkWrites_, 0);
        EXPECT_GT(checkRefreshes_, 0);
        if (workbench_ && expectReach) ExpectWorkbenchReached();
        std::printf(
            "%d steps: %d windows, %d saves, %d loads, %d cores added, %d deleted, "
            "%d writes failed; check window: %d opened, %d inputs written, %d calculations "
            "while open, %d own values written, %d pairs taken, %d waveforms, %d with corners; "
            "adviser: %d runs, %d stopped, %d sorted, %d picked\n",
            steps, starts_, saves_, loads_, adds_, deletes_, faults_, checkOpens_, checkWrites_,
            checkRefreshes_, ownWrites_, pairsTaken_, wavesShown_, cornersShown_, adviseRuns_,
            adviseStops_, adviseSorts_, advisePicks_);
    }

  private:
    void ExpectWorkbenchReached() {
        // The check window's own values, turn pairs, waveforms and tolerances were used.
        EXPECT_GT(ownWrites_, 0);
        EXPECT_GT(pairsTaken_, 0);
        EXPECT_GT(wavesShown_, 0);
        EXPECT_GT(cornersShown_, 0);
        // And the adviser ranked the cores, was stopped, sorted and picked from.
        EXPECT_GT(adviseRuns_, 0);
        EXPECT_GT(adviseStops_, 0);
        EXPECT_GT(adviseSorts_, 0);
        EXPECT_GT(advisePicks_, 0);
    }

    // The database file as the checks see it, worked out again only when its bytes change.
    struct DatabaseView {
        std::shared_ptr<const std::string> bytes;
        std::string text;
        std::vector<std::string> heads;
        std::set<std::string> listed;
        std::array<std::vector<std::string>, kShapeCount> lists;  // sorted
    };

    const DatabaseView& View(const std::shared_ptr<const std::string>& bytes) {
        if (database_.bytes == bytes) return database_;
        database_.bytes = bytes;
        database_.text = DecodeFileText(*bytes);
        database_.heads = testing::CoreHeads(database_.text);
        database_.listed = testing::ListedHeads(database_.text);
        for (int shape = 0; shape < kShapeCount; ++shape) {
            auto& list = database_.lists[static_cast<std::size_t>(shape)];
            list = ListCoreNames(database_.text, shape);
            std::sort(list.begin(), list.end());
        }
        return database_;
    }

    struct Before {
        FolderWatch::Files files;
        std::string selectedCore;  // the selected entry of the core list, if any
        int selectedIndex = -1;
        int faultHits = 0;
        std::optional<CheckSettings> checkSettings;  // those of an open check window
        std::optional<OwnValueTexts> ownTexts;       // and its own values as last kept
        std::optional<std::string> ownFile;          // the bytes of "Zaverin.own"
        int calculations = 0;
    };

    // The numbers of the main window's last calculation, taken when it ran: what the check
    // window must show the check of.
    struct Calculation {
        DesignNumbers numbers;
        PlotNumbers plot;
        MaterialData material;
        analysis::LossData losses;  // the core set's and the material's data for the losses
        std::string lossSet;        // the core set
        int count = 0;
        int serial = 0;
    };

    // --- The window and its host -------------------------------------------------------------

    void Start() {
        dlg_.reset();  // the window goes before its host
        host_ = std::make_unique<ScriptedHost>();
        host_->SetAnswerer(
            [this](const MessageRecord&) { return random_.Percent(65) ? kIdOk : kIdCancel; });
        host_->OnModal(id::kSavePickerDialog, [this](Dialog& d) { UseSavePicker(d); });
        host_->OnModal(id::kOpenPickerDialog, [this](Dialog& d) { UseOpenPicker(d); });
        for (int dialog :
             {id::kPlotDialog, id::kHelpDialog, id::kSchematicDialog, id::kAboutDialog}) {
            host_->OnModal(dialog, [this](Dialog& d) { LookAndClose(d); });
        }
        dlg_ = std::make_unique<CZaverinDlg>(*host_, data_.fs);
        dlg_->Create();
        ++starts_;
        adviseSource_.reset();
        wavePoint_ = -1;
    }

    // --- One step ------------------------------------------------------------------------------

    void Step() {
        KeepSoundDesign();
        Before before;
        before.files = files_;  // nothing changes the folder between steps
        before.selectedIndex = dlg_->ListGetCurSel(id::kComboCore);
        if (before.selectedIndex >= 0) {
            before.selectedCore = dlg_->ListGetText(id::kComboCore, before.selectedIndex);
        }
        before.faultHits = data_.calls.hits();
        before.calculations = dlg_->calculationCount();
        if (const CCheckDlg* check = OpenCheckWindow()) {
            before.checkSettings = check->settings();
            before.ownTexts = check->ownValueTexts();
        }
        before.ownFile = data_.folder.Entries().count(kCurrentOwnValuesFile) > 0
                             ? std::optional<std::string>(data_.folder.Read(kCurrentOwnValuesFile))
                             : std::nullopt;
        host_->Clear();
        copiedTable_ = false;
        savedAs_.reset();
        loadedFrom_.reset();
        mayEnd_ = false;

        std::string action;
        try {
            action = Act();
        } catch (...) {
            ADD_FAILURE() << "an exception escaped the window" << Trail();
            return;
        }
        Remember(action);
        Check(before);
        if (data_.calls.hits() > before.faultHits) {
            data_.calls.Disarm();
            ++faults_;
        }
        if (savedAs_) ++saves_;
        if (loadedFrom_) ++loads_;
        if (record_ != nullptr) record_->push_back(Fingerprint(action));
    }

    std::string LoadSoundDesign() {
        loadSound_ = true;
        dlg_->Click(id::kBtnLoad);
        loadSound_ = false;
        return std::string("load ") + kSoundDesign;
    }

    std::string Act() {
        if (workbench_) {
            if (random_.Percent(5)) return LoadSoundDesign();
            // The adviser ranks every core of the database at each run, which takes seconds in
            // the sanitizer build: it is opened seldom, and used often while it is open.
            if (OpenAdviser() != nullptr ? random_.Percent(15) : random_.Below(1000) < 6) {
                return UseAdviser();
            }
            if (random_.Percent(14)) return UseCheckWindow();
        }
        if (random_.Percent(12)) return UseCheckWindow();
        const int roll = random_.Below(100);
        if (roll < 30) return TypeSomething();
        if (roll < 48) return ClickSomething();
        if (roll < 62) return RunCommand();
        if (roll < 70) return SelectSomething();
        if (roll < 76) return AddCore();
        if (roll < 80) return OpenWindow();
        if (roll < 85) return PressKey();
        if (roll < 88) return FocusAndEnter();
        if (roll < 92) return ArmFault();
        if (roll < 94) {
            dlg_->CloseBox();
            mayEnd_ = true;
            return "close box";
        }
        if (roll < 96) {
            const bool active = random_.Percent(50);
            dlg_->Activate(active);
            return active ? "activate" : "deactivate";
        }
        if (roll < 98) {
            platform::RecordingPainter painter;
            dlg_->Paint(painter);
            return "paint";
        }
        dlg_->ContextMenu();
        return "context menu";
    }

    // Any edit or combo box of the window, usually an enabled one.
    std::string TypeSomething() {
        std::vector<int> targets;
        const bool onlyEnabled = random_.Percent(90);
        for (const platform::Control& c : dlg_->Controls()) {
            const bool typeable =
                c.kind() == ControlKind::Edit || c.kind() == ControlKind::ComboBox;
            if (typeable && c.id() > 0 && (!onlyEnabled || c.enabled())) targets.push_back(c.id());
        }
        const int target = random_.Pick(targets);
        const std::string text = random_.Text();
        if (text.size() <= 12 && random_.Percent(50)) {
            dlg_->TypeKeys(target, text);
            return "keys '" + text + "' into " + std::to_string(target);
        }
        dlg_->Type(target, text);
        return "type '" + text.substr(0, 40) + "' (" + std::to_string(text.size()) +
               " bytes) into " + std::to_string(target);
    }

    std::string ClickSomething() {
        std::vector<int> targets;
        for (const platform::Control& c : dlg_->Controls()) {
            if (c.IsButtonKind() && c.id() > 0) targets.push_back(c.id());
        }
        const int target = random_.Pick(targets);
        if (target == id::kIdCancel) mayEnd_ = true;
        dlg_->Click(target);
        return "click " + std::to_string(target);
    }

    std::string RunCommand() {
        const int commands[] = {id::kIdOk,         id::kBtnSave,           id::kBtnSave,
                                id::kBtnLoad,      id::kBtnLoad,           id::kBtnDeleteFromBase,
                                id::kBtnAddToBase, id::kCheckUseDiameters, id::kIdCancel};
        const int command = random_.Pick(commands);
        if (command == id::kIdCancel) mayEnd_ = true;
        dlg_->Click(command);
        return "command " + std::to_string(command);
    }

    std::string SelectSomething() {
        const int list = random_.Percent(75) ? id::kComboCore : id::kComboMaterial;
        const int count = dlg_->ListGetCount(list);
        if (count == 0) return "nothing to select";
        const int index = random_.Below(count);
        dlg_->Select(list, index);
        return "select " + std::to_string(index) + " of " + std::to_string(list);
    }

    // A new core typed in: a mode, a name, its dimensions or data, its permeability, "add".
    std::string AddCore() {
        const bool byData = random_.Percent(50);
        const int box = byData ? id::kCheckAddByData : id::kCheckAddByDimensions;
        if (random_.Percent(30)) {
            const int shapes[] = {id::kRadioShapeE,   id::kRadioShapeEI, id::kRadioShapeER,
                                  id::kRadioShapeETD, id::kRadioShapeR,  id::kRadioShapeOther};
            dlg_->Click(random_.Pick(shapes));
        }
        if (dlg_->IsDlgButtonChecked(box) == 0) dlg_->Click(box);
        std::string name = random_.Percent(60) ? "T" + std::to_string(random_.Below(1000))
                                               : random_.Text().substr(0, 300);
        if (random_.Percent(20)) name += " " + random_.Text().substr(0, 20);
        dlg_->Type(id::kComboCore, name);
        const int fields[] = {id::kEditDimA, id::kEditDimB, id::kEditDimC, id::kEditDimD,
                              id::kEditDimH, id::kEditDimh, id::kEditDimI, id::kEditAe,
                              id::kEditAn,   id::kEditLe,   id::kEditMu};
        for (int field : fields) {
            if (random_.Percent(8)) continue;
            dlg_->Type(field, random_.Percent(85) ? random_.Number() : random_.Text());
        }
        dlg_->Click(id::kBtnAddToBase);
        return std::string("add core '") + name.substr(0, 40) + "' by " +
               (byData ? "data" : "dimensions");
    }

    std::string OpenWindow() {
        const int commands[] = {id::kCmdTransferPlot, id::kCmdTransferPlot, id::kCmdHelp,
                                id::kCmdSchematic, id::kCmdAbout};
        const int command = random_.Pick(commands);
        dlg_->Command(command);
        return "menu " + std::to_string(command);
    }

    std::string PressKey() {
        const KeyCode keys[] = {KeyCode::Enter, KeyCode::Enter, KeyCode::Escape, KeyCode::F1};
        const KeyCode key = random_.Pick(keys);
        if (key != KeyCode::F1) mayEnd_ = true;  // Enter presses a focused "Выход"
        dlg_->Key(key);
        return key == KeyCode::Enter ? "Enter" : key == KeyCode::Escape ? "Escape" : "F1";
    }

    std::string FocusAndEnter() {
        const int buttons[] = {id::kIdOk,    id::kIdCancel,     id::kBtnSave,
                               id::kBtnLoad, id::kBtnAddToBase, id::kBtnDeleteFromBase,
                               id::kEditFr};
        const int target = random_.Pick(buttons);
        dlg_->Focus(target);
        mayEnd_ = true;
        dlg_->Key(KeyCode::Enter);
        return "focus " + std::to_string(target) + ", Enter";
    }

    std::string ArmFault() {
        const FaultStep steps[] = {FaultStep::TargetProtected, FaultStep::OpenTemporary,
                                   FaultStep::Write,           FaultStep::WriteNothing,
                                   FaultStep::ShortWrite,      FaultStep::Fsync,
                                   FaultStep::Close,           FaultStep::Rename};
        const int errors[] = {ENOSPC, EACCES, EROFS, EIO};
        const Fault fault{random_.Pick(steps), random_.Pick(errors)};
        data_.calls.Arm(fault);
        return std::string("the disk will fail: ") + testing::StepName(fault.step) + " " +
               testing::ErrorName(fault.error);
    }

    // --- The check window ----------------------------------------------------------------------

    CCheckDlg* OpenCheckWindow() const {
        CCheckDlg* check = dlg_->checkWindow();
        return check != nullptr && check->created() && !check->ended() ? check : nullptr;
    }

    // Inputs a user may type into the check window: numbers with a comma or a point, lists of
    // loads with any separators, or anything at all.
    std::string CossText() {
        const int kind = random_.Below(100);
        if (kind < 55) return std::to_string(1 + random_.Below(3000));
        if (kind < 70) return random_.Number();
        if (kind < 75) return std::to_string(random_.Below(200000));
        return random_.Text();
    }
    std::string LoadsText() {
        if (random_.Percent(30)) return random_.Text();
        const char* separators[] = {"; ", ";", " ", "  ", "\t", " ; "};
        std::string text;
        const int count = 1 + random_.Below(6);
        for (int i = 0; i < count; ++i) {
            if (i > 0) text += random_.Pick(separators);
            text += random_.Percent(80) ? std::to_string(1 + random_.Below(210)) : random_.Number();
        }
        return text;
    }

    std::string UseCheckWindow() {
        CCheckDlg* check = OpenCheckWindow();
        if (check == nullptr) {
            dlg_->Command(id::kCmdCheck);
            return "menu check window (opens)";
        }
        if (workbench_ && random_.Percent(50)) return UseCheckWindowMore(*check);
        const int roll = random_.Below(100);
        if (roll < 22) {
            const std::string text = CossText();
            check->Type(id::kEditCheckCoss, text);
            return "check window: Coss '" + text.substr(0, 40) + "'";
        }
        if (roll < 40) {
            const std::string text = LoadsText();
            check->Type(id::kEditCheckLoads, text);
            return "check window: loads '" + text.substr(0, 40) + "'";
        }
        if (roll < 50) {
            const std::string coss = std::to_string(1 + random_.Below(2000));
            const std::string loads = std::to_string(1 + random_.Below(200)) + "; " +
                                      std::to_string(1 + random_.Below(200));
            check->Type(id::kEditCheckCoss, coss);
            check->Type(id::kEditCheckLoads, loads);
            check->Click(id::kBtnCheckApply);
            return "check window: Coss " + coss + ", loads " + loads + ", apply";
        }
        if (roll < 62) {
            if (random_.Percent(70)) {
                check->Click(id::kBtnCheckApply);
                return "check window: apply";
            }
            check->Focus(random_.Percent(50) ? id::kEditCheckCoss : id::kEditCheckLoads);
            check->Key(KeyCode::Enter);
            return "check window: Enter";
        }
        if (roll < 76) {
            dlg_->Click(id::kIdOk);
            return "calculate with the check window open";
        }
        if (roll < 84) {
            const int how = random_.Below(3);
            if (how == 0) check->Key(KeyCode::Escape);
            if (how == 1) check->CloseBox();
            if (how == 2) check->Click(id::kIdCancel);
            return "check window: close";
        }
        if (roll < 88) {
            dlg_->Command(id::kCmdCheck);
            return "menu check window (open)";
        }
        if (roll < 94) {
            check->Command(kCmdCopyCheckTable);
            copiedTable_ = true;
            return "check window: copy the table";
        }
        platform::RecordingPainter painter;
        check->Paint(painter);
        return "check window: paint";
    }

    // The designer's own values as typed: plausible ones, nothing (as designed), or anything.
    std::string OwnText(int field) {
        const int kind = random_.Below(100);
        if (kind < 20) return "";
        if (kind < 85) {
            switch (field) {
                case id::kEditOwnN1:
                    return std::to_string(5 + random_.Below(60));
                case id::kEditOwnN2:
                    return std::to_string(1 + random_.Below(12));
                case id::kEditOwnGap:
                    return "0," + std::to_string(random_.Below(30));
                case id::kEditOwnAl:
                    return std::to_string(50 + random_.Below(4000));
                case id::kEditOwnLm:
                    return std::to_string(50 + random_.Below(2000));
                default:
                    return std::to_string(5 + random_.Below(300)) +
                           (random_.Percent(30) ? ".5" : "");
            }
        }
        return random_.Percent(50) ? random_.Number() : random_.Text();
    }

    // The tolerances, the corners' frequency ratio and the thermal inputs as typed.
    std::string OptionText(int field) {
        const int kind = random_.Below(100);
        if (kind < 70) {
            switch (field) {
                case id::kEditCheckFratio:
                    return std::to_string(1 + random_.Below(4)) + "," +
                           std::to_string(random_.Below(10));
                case id::kEditCheckAmbient:
                    return std::to_string(random_.Below(90) - 20);
                case id::kEditCheckTmax:
                    return std::to_string(60 + random_.Below(120));
                case id::kEditCheckInsulation:
                case id::kEditCheckPacking:
                    return "0." + std::to_string(1 + random_.Below(9));
                default:
                    return std::to_string(random_.Below(40));
            }
        }
        return random_.Percent(50) ? random_.Number() : random_.Text();
    }

    // The check window's own values, turn pairs, waveforms, tolerances and thermal inputs.
    std::string UseCheckWindowMore(CCheckDlg& check) {
        const int roll = random_.Below(100);
        if (roll < 28) {
            const int fields[] = {id::kEditOwnN1, id::kEditOwnN1, id::kEditOwnN2, id::kEditOwnGap,
                                  id::kEditOwnAl, id::kEditOwnLm, id::kEditOwnLr};
            std::string action = "check window: own";
            for (int i = 0, n = 1 + random_.Below(3); i < n; ++i) {
                const int field = random_.Pick(fields);
                const std::string text = OwnText(field);
                check.Type(field, text);
                action += " " + std::to_string(field) + "='" + text.substr(0, 30) + "'";
            }
            if (random_.Percent(75)) {
                if (random_.Percent(60)) {
                    check.Click(id::kBtnOwnApply);
                    action += ", apply";
                } else {
                    check.Focus(id::kEditOwnN1);
                    check.Key(KeyCode::Enter);
                    action += ", Enter";
                }
            }
            return action;
        }
        if (roll < 36) {
            for (int field : {id::kEditOwnN1, id::kEditOwnN2, id::kEditOwnGap, id::kEditOwnAl,
                              id::kEditOwnLm, id::kEditOwnLr}) {
                check.Type(field, "");
            }
            check.Click(id::kBtnOwnApply);
            return "check window: own values cleared, apply";
        }
        if (roll < 50) {
            const int count = check.ListGetCount(id::kComboOwnPairs);
            if (count == 0) return "check window: no pair to take";
            const int index = random_.Below(count);
            check.Select(id::kComboOwnPairs, index);
            ++pairsTaken_;
            return "check window: pair " + std::to_string(index) + " of " + std::to_string(count);
        }
        if (roll < 70) {
            // A click where the table of points is painted (a row's waveforms), on the plot (the
            // gain again) or anywhere.
            platform::RecordingPainter painter;
            check.Paint(painter);
            const platform::Rect table = check.TableArea();
            const platform::Rect plot = check.PlotArea();
            const platform::Rect area = random_.Percent(75) ? table : plot;
            const int x = area.left + random_.Below(std::max(area.Width(), 1));
            const int y = area.top + random_.Below(std::max(area.Height(), 1));
            check.ClientClick(x, y);
            wavePoint_ = check.chosenPoint();
            if (wavePoint_ >= 0) ++wavesShown_;
            return "check window: click at " + std::to_string(x) + "," + std::to_string(y) +
                   " (point " + std::to_string(wavePoint_) + ")";
        }
        if (roll < 92) {
            const int fields[] = {id::kEditCheckTolLr,   id::kEditCheckTolLm,
                                  id::kEditCheckTolCr,   id::kEditCheckTolCoss,
                                  id::kEditCheckFratio,  id::kEditCheckAmbient,
                                  id::kEditCheckTmax,    id::kEditCheckInsulation,
                                  id::kEditCheckPacking, id::kCheckCheckCorners};
            const int field = random_.Pick(fields);
            std::string action = "check window: ";
            if (field == id::kCheckCheckCorners) {
                check.Click(field);
                action += "corners box";
            } else {
                const std::string text = OptionText(field);
                check.Type(field, text);
                action += std::to_string(field) + "='" + text.substr(0, 30) + "'";
            }
            if (random_.Percent(60)) {
                check.Click(id::kBtnCheckApply);
                action += ", apply";
            }
            return action;
        }
        check.Focus(id::kEditOwnLr);
        check.Key(KeyCode::Enter);
        return "check window: Enter in Lr";
    }

    // --- The core adviser ----------------------------------------------------------------------

    CAdviseDlg* OpenAdviser() const {
        CAdviseDlg* adviser = dlg_->adviseWindow();
        return adviser != nullptr && adviser->created() && !adviser->ended() ? adviser : nullptr;
    }

    // What the adviser ranks: the main window's inputs and database as the menu command took them.
    void TakeAdviseSource() {
        AdviseSource source;
        source.inputs = dlg_->inputs();
        source.baseText = dlg_->baseText();
        for (int i = 0, n = dlg_->ListGetCount(id::kComboMaterial); i < n; ++i) {
            source.materials.push_back(dlg_->ListGetText(id::kComboMaterial, i));
        }
        // The check as the check window runs it: its options while it is open, else those the
        // settings file keeps (the defaults where it keeps none it can give), corners included.
        source.check = DefaultCheckOptions();
        if (const CCheckDlg* check = dlg_->checkWindow();
            check != nullptr && check->created() && !check->ended()) {
            source.check = check->options();
        } else {
            CheckSettings settings = DefaultCheckSettings();
            try {
                ReadCheckSettings(data_.fs, settings);
            } catch (const std::exception&) {
            }
            analysis::CheckOptions read = source.check;
            if (TakeWindowTexts(settings, read) == nullptr) source.check = read;
            source.check.corners = settings.corners != "0";
        }
        adviseSource_ = std::move(source);
        adviseFresh_.reset();
    }

    std::string UseAdviser() {
        CAdviseDlg* adviser = OpenAdviser();
        if (adviser == nullptr) {
            dlg_->Command(id::kCmdAdvise);
            TakeAdviseSource();
            sortColumn_ = -1;
            descending_ = false;
            CAdviseDlg* opened = OpenAdviser();
            if (opened == nullptr) return "menu adviser (not opened)";
            ++adviseRuns_;
            if (random_.Percent(35)) {
                // Stopped at once, wherever it is, and run again whole.
                opened->Click(id::kBtnAdviseStop);
                opened->WaitForRun();
                CheckStoppedAdviser(*opened);
                opened->Click(id::kBtnAdviseRun);
                ++adviseStops_;
            }
            opened->WaitForRun();
            return "menu adviser (opens)";
        }
        const int roll = random_.Below(100);
        if (roll < 4) {
            dlg_->Command(id::kCmdAdvise);
            TakeAdviseSource();
            adviser->WaitForRun();
            ++adviseRuns_;
            return "menu adviser (ranks again)";
        }
        if (roll < 7) {
            adviser->Click(id::kBtnAdviseRun);
            adviser->WaitForRun();
            ++adviseRuns_;
            return "adviser: run";
        }
        if (roll < 11) {
            // Stopped at whatever core it reached: the rows done so far are a fresh run's, the
            // others not computed. A second run then ranks them all, so that what follows does not
            // depend on where it stopped.
            adviser->Click(id::kBtnAdviseRun);
            adviser->Click(id::kBtnAdviseStop);
            adviser->WaitForRun();
            CheckStoppedAdviser(*adviser);
            adviser->Click(id::kBtnAdviseRun);
            adviser->WaitForRun();
            ++adviseStops_;
            return "adviser: run, stop, run";
        }
        if (roll < 42) {
            const int column = random_.Below(static_cast<int>(AdviseColumn::Count));
            descending_ = column == sortColumn_ ? !descending_ : false;
            sortColumn_ = column;
            adviser->Click(id::kBtnAdviseColumn + column);
            ++adviseSorts_;
            return "adviser: heading " + std::to_string(column);
        }
        if (roll < 60) {
            const int what = random_.Below(4);
            if (what == 0) {
                adviser->Click(id::kCheckAdviseFeasible);
                return "adviser: feasible only";
            }
            const int box = what == 1 ? id::kComboAdviseShape : id::kComboAdviseMaterial;
            if (what == 3) {
                adviser->Type(box, random_.Text().substr(0, 20));
                return "adviser: typed into " + std::to_string(box);
            }
            const int index = random_.Below(adviser->ListGetCount(box));
            adviser->Select(box, index);
            return "adviser: filter " + std::to_string(box) + " entry " + std::to_string(index);
        }
        if (roll < 84) {
            const int count = adviser->ListGetCount(id::kListAdvise);
            if (count == 0) return "adviser: nothing to pick";
            const int entry = random_.Below(count);
            const analysis::AdviseCore& core =
                adviser->cores()[adviser->rows()[adviser->shown()[static_cast<std::size_t>(entry)]]
                                     .index];
            const std::string name = core.name;
            const std::string material = core.material;
            const bool usable = core.materialData != nullptr;
            const bool sameDatabase = dlg_->baseText().text == adviseSource_->baseText.text;
            const int calculations = dlg_->calculationCount();
            adviser->DoubleClick(id::kListAdvise, entry);
            ++advisePicks_;
            // The core is selected in the main window, with its material where that can be
            // used, and calculated; the check window shows that calculation.
            EXPECT_EQ(dlg_->calculationCount(), calculations + 1) << Trail();
            if (sameDatabase) {
                EXPECT_EQ(dlg_->inputs().core, name) << Trail();
            }
            if (usable) {
                EXPECT_EQ(dlg_->inputs().mater, material) << Trail();
            }
            EXPECT_TRUE(OpenCheckWindow() != nullptr) << "the check follows a pick" << Trail();
            return "adviser: pick '" + name + "'";
        }
        if (roll < 92) {
            const int how = random_.Below(3);
            if (how == 0) adviser->Key(KeyCode::Escape);
            if (how == 1) adviser->CloseBox();
            if (how == 2) adviser->Click(id::kIdCancel);
            return "adviser: close";
        }
        platform::RecordingPainter painter;
        adviser->Paint(painter);
        return "adviser: paint";
    }

    // The adviser's cores prepared afresh from its source, and rows computed afresh for some of
    // them (every row of a run again would take seconds at each step): once for each source.
    struct AdviseFresh {
        AdviseCores cores;
        WireTable wires;
        std::map<std::size_t, std::string> rows;  // core index -> AdviseRowPrint
    };
    AdviseFresh& FreshAdvice() {
        if (!adviseFresh_) {
            AdviseFresh fresh;
            fresh.cores = PrepareAdviseCores(data_.fs, adviseSource_->baseText,
                                             adviseSource_->inputs, adviseSource_->materials);
            fresh.wires = LoadWireTable(data_.fs).table;
            adviseFresh_ = std::move(fresh);
        }
        return *adviseFresh_;
    }
    const std::string& FreshRow(std::size_t index) {
        AdviseFresh& fresh = FreshAdvice();
        auto found = fresh.rows.find(index);
        if (found == fresh.rows.end()) {
            analysis::AdviseRow row =
                analysis::AdviseOne(fresh.cores.cores[index], fresh.wires, adviseSource_->check);
            row.index = index;
            row.computed = true;
            found = fresh.rows.emplace(index, AdviseRowPrint(row)).first;
        }
        return found->second;
    }

    // Some rows of the adviser, at random, against fresh ones.
    void CheckSomeRows(const CAdviseDlg& adviser, const char* what) {
        for (int k = 0; k < 3 && !adviser.rows().empty(); ++k) {
            const analysis::AdviseRow& r = adviser.rows()[static_cast<std::size_t>(
                random_.Below(static_cast<int>(adviser.rows().size())))];
            if (!r.computed) continue;
            EXPECT_EQ(AdviseRowPrint(r), FreshRow(r.index)) << what << Trail();
        }
    }

    void CheckStoppedAdviser(const CAdviseDlg& adviser) {
        ASSERT_TRUE(adviseSource_) << Trail();
        const std::size_t total = FreshAdvice().cores.cores.size();
        ASSERT_EQ(adviser.rows().size(), total) << Trail();
        const auto computed = static_cast<std::size_t>(
            std::count_if(adviser.rows().begin(), adviser.rows().end(),
                          [](const analysis::AdviseRow& r) { return r.computed; }));
        CheckSomeRows(adviser, "a row done before the stop is a fresh one");
        if (computed < total) {
            EXPECT_EQ(adviser.GetDlgItemText(id::kTextAdviseStatus),
                      text::Fill(text::kAdviseCancelled,
                                 {std::to_string(computed), std::to_string(total)}))
                << Trail();
        }
    }

    // An open adviser lists the ranking of a fresh run for the inputs it was opened with, filtered
    // as its boxes ask and in the order of the heading last clicked.
    void CheckAdviser() {
        const CAdviseDlg* adviser = OpenAdviser();
        if (adviser == nullptr) return;
        ASSERT_TRUE(adviseSource_) << Trail();
        ASSERT_FALSE(adviser->running()) << Trail();
        // Every core of the source, each once, prepared as a fresh preparation does; the rows
        // computed, some of them checked against fresh ones, and ranked.
        const AdviseFresh& fresh = FreshAdvice();
        ASSERT_EQ(adviser->cores().size(), fresh.cores.cores.size()) << Trail();
        for (std::size_t i = 0; i < fresh.cores.cores.size(); ++i) {
            const analysis::AdviseCore& a = adviser->cores()[i];
            const analysis::AdviseCore& b = fresh.cores.cores[i];
            ASSERT_TRUE(a.name == b.name && a.shape == b.shape && a.material == b.material &&
                        DesignFileText(a.inputs) == DesignFileText(b.inputs))
                << "core " << i << " " << a.name << Trail();
        }
        const std::vector<analysis::AdviseRow>& rows = adviser->rows();
        ASSERT_EQ(rows.size(), fresh.cores.cores.size()) << Trail();
        std::set<std::size_t> indices;
        for (const analysis::AdviseRow& r : rows) {
            EXPECT_TRUE(r.computed) << Trail();
            indices.insert(r.index);
        }
        EXPECT_EQ(indices.size(), rows.size()) << "each core once" << Trail();
        CheckSomeRows(*adviser, "the adviser's row is a fresh one");
        std::vector<analysis::AdviseRow> ranked = rows;
        analysis::RankRows(ranked, analysis::AdviseSort::Loss);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(ranked[i].index, rows[i].index) << "ranked at " << i << Trail();
        }
        EXPECT_EQ(adviser->GetDlgItemText(id::kTextAdviseStatus), AdviseSummaryText(rows))
            << Trail();
        // The filters as the boxes show them.
        const int shape = std::max(adviser->ListGetCurSel(id::kComboAdviseShape), 0);
        const int materialAt = std::max(adviser->ListGetCurSel(id::kComboAdviseMaterial), 0);
        const std::string material =
            materialAt > 0 ? adviser->ListGetText(id::kComboAdviseMaterial, materialAt) : "";
        const bool feasibleOnly = adviser->IsDlgButtonChecked(id::kCheckAdviseFeasible) != 0;
        std::vector<const analysis::AdviseRow*> shown;
        for (const analysis::AdviseRow& r : rows) {
            const analysis::AdviseCore& core = fresh.cores.cores[r.index];
            if (shape > 0 && core.shape != shape - 1) continue;
            if (materialAt > 0 && core.material != material) continue;
            if (feasibleOnly && !r.feasible) continue;
            shown.push_back(&r);
        }
        // The order: the ranking, or by the heading's column (equal ones in the ranking's order,
        // an unknown figure last either way).
        if (sortColumn_ >= 0) {
            const int column = sortColumn_;
            const bool down = descending_;
            auto name = [&](const analysis::AdviseRow* r) {
                return column == static_cast<int>(AdviseColumn::Core)
                           ? fresh.cores.cores[r->index].name
                           : AdviseReasonText(*r);
            };
            std::stable_sort(shown.begin(), shown.end(), [&](auto* a, auto* b) {
                if (column == static_cast<int>(AdviseColumn::Core) ||
                    column == static_cast<int>(AdviseColumn::Reason)) {
                    return down ? name(b) < name(a) : name(a) < name(b);
                }
                const double ka = ColumnFigure(*a, column), kb = ColumnFigure(*b, column);
                if (std::isnan(ka) || std::isnan(kb)) return !std::isnan(ka) && std::isnan(kb);
                return down ? kb < ka : ka < kb;
            });
        }
        std::vector<std::string> expected;
        for (const analysis::AdviseRow* r : shown) {
            const std::vector<std::string> cells = AdviseCells(*r, fresh.cores.cores[r->index]);
            std::string line;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                if (c > 0) line += '\t';
                line += cells[c];
            }
            expected.push_back(std::move(line));
        }
        std::vector<std::string> listed;
        for (int i = 0, n = adviser->ListGetCount(id::kListAdvise); i < n; ++i) {
            listed.push_back(adviser->ListGetText(id::kListAdvise, i));
        }
        EXPECT_EQ(listed, expected) << "the adviser's list" << Trail();
        if (text::CurrentLanguage() == text::Language::English) {
            for (const std::string& entry : listed) {
                const std::optional<std::string> russian = RussianIn(entry);
                EXPECT_FALSE(russian) << "Russian in the English adviser: " << *russian << Trail();
            }
            EXPECT_FALSE(HasCyrillic(adviser->GetDlgItemText(id::kTextAdviseStatus))) << Trail();
        }
        if (!host_->modelessRuns().empty() && host_->modelessRuns().back() == id::kAdviseDialog) {
            CheckLanguageOfWindow(*adviser);
        }
    }

    void TakeCalculation() {
        calculated_.numbers = dlg_->results().numbers;
        calculated_.plot = dlg_->results().plot;
        calculated_.material = dlg_->material();
        try {
            calculated_.losses = ReadLossData(data_.fs, dlg_->inputs().core, dlg_->inputs().mater);
        } catch (const std::exception&) {
            calculated_.losses = {};  // the window says so and checks without the losses
        }
        calculated_.lossSet = CoreSetName(dlg_->inputs().core);
        calculated_.count = dlg_->calculationCount();
        ++calculated_.serial;
    }

    // The check of the last calculation with these options and own values, made afresh (once for
    // each).
    const analysis::CheckWithCorners& FreshCheck(const analysis::CheckOptions& options,
                                                 const analysis::OwnValues& own) {
        if (!fresh_ || freshSerial_ != calculated_.serial || !(freshOwn_ == own) ||
            freshOptions_.cossPf != options.cossPf || freshOptions_.loads != options.loads ||
            freshOptions_.ambientC != options.ambientC || freshOptions_.tmaxC != options.tmaxC ||
            freshOptions_.insulationMm != options.insulationMm ||
            freshOptions_.packing != options.packing || freshOptions_.corners != options.corners ||
            freshOptions_.tolLr != options.tolLr || freshOptions_.tolLm != options.tolLm ||
            freshOptions_.tolCr != options.tolCr || freshOptions_.tolCoss != options.tolCoss ||
            freshOptions_.rangeRatio != options.rangeRatio) {
            // The window's findings hold its tolerance corners' too.
            freshDesign_ = analysis::WithOwnValues(calculated_.numbers, own);
            fresh_ = analysis::RunCheckWithCorners(
                freshDesign_, calculated_.plot, calculated_.material, options, calculated_.losses);
            freshSerial_ = calculated_.serial;
            freshOptions_ = options;
            freshOwn_ = own;
        }
        return *fresh_;
    }

    // The check window's file changed: the window wrote what it applied.
    void CheckCheckSettingsWrite(const std::string& bytes, const Before& before) {
        const CCheckDlg* check = OpenCheckWindow();
        ASSERT_TRUE(check != nullptr && before.checkSettings)
            << kCheckSettingsFileName << " changed without its window" << Trail();
        EXPECT_FALSE(check->settings() == *before.checkSettings)
            << kCheckSettingsFileName << " written again with the same inputs" << Trail();
        EXPECT_TRUE(bytes ==
                    EncodeWindows1251(CheckSettingsText(check->settings()), kCheckSettingsFileName))
            << kCheckSettingsFileName << " holds the applied inputs" << Trail();
        ++checkWrites_;
    }

    // "Zaverin.own" changed: a load brought the own values kept beside the design, or the check
    // window kept those it applied.
    void CheckOwnValuesWrite(const std::string& bytes) {
        CCheckDlg* check = OpenCheckWindow();
        if (loadedFrom_) {
            OwnValueTexts beside;
            ReadOwnValues(data_.fs, OwnValuesFileName(*loadedFrom_), beside);
            EXPECT_TRUE(bytes ==
                        EncodeWindows1251(OwnValuesFileText(beside), kCurrentOwnValuesFile))
                << "the own values beside " << *loadedFrom_ << Trail();
            if (check != nullptr) {
                EXPECT_TRUE(check->ownValueTexts() == beside)
                    << "the check window takes the loaded design's own values" << Trail();
            }
            return;
        }
        ASSERT_TRUE(check != nullptr)
            << kCurrentOwnValuesFile << " changed without its window" << Trail();
        EXPECT_TRUE(bytes == EncodeWindows1251(OwnValuesFileText(check->ownValueTexts()),
                                               kCurrentOwnValuesFile))
            << Trail();
        std::string problem;
        const std::optional<analysis::OwnValues> own =
            ReadOwnValueTexts(check->ownValueTexts(), problem);
        EXPECT_TRUE(own && *own == check->ownValues())
            << "the check runs with the own values it kept" << Trail();
        ++ownWrites_;
    }

    // An open check window shows the check of the last calculation with its own inputs, as a
    // fresh check of the same numbers does; newly opened, it starts from its file.
    void CheckCheckWindow() {
        CCheckDlg* check = OpenCheckWindow();
        if (check == nullptr) return;
        if (std::find(host_->modelessRuns().begin(), host_->modelessRuns().end(),
                      id::kCheckDialog) != host_->modelessRuns().end()) {
            ++checkOpens_;
            wavePoint_ = -1;
            CheckSettings expected;
            try {
                ReadCheckSettings(data_.fs, expected);
            } catch (const std::exception&) {
                expected = CheckSettings{};  // unreadable: the window opens on its defaults
            }
            EXPECT_TRUE(check->settings() == expected) << "opened on its file" << Trail();
            EXPECT_EQ(check->GetDlgItemText(id::kEditCheckCoss), expected.coss) << Trail();
            EXPECT_EQ(check->GetDlgItemText(id::kEditCheckLoads), expected.loads) << Trail();
            CheckLanguageOfWindow(*check);
        }
        const analysis::CheckWithCorners& withCorners =
            FreshCheck(check->options(), check->ownValues());
        const analysis::CheckReport& fresh = withCorners.check;
        EXPECT_EQ(ReportPrint(check->report(), true), ReportPrint(fresh, true))
            << "the check window shows the check of the last calculation" << Trail();
        // The own values the check ran with, the design's frequencies told together, then the
        // findings.
        std::string findings = OwnValuesLine(check->ownValues(), freshDesign_);
        if (!findings.empty()) findings += "\r\n\r\n";
        const std::string story = FrequencyStoryText(fresh, calculated_.plot, calculated_.plot);
        if (!story.empty()) findings += story + "\r\n\r\n";
        findings += CheckWindowFindingsText(fresh, freshDesign_, calculated_.lossSet);
        EXPECT_EQ(check->FindingsText(), findings) << Trail();
        // The worst values over the tolerance corners.
        EXPECT_EQ(CornersPrint(check->cornersTable()),
                  CornersPrint(BuildCornersTable(withCorners.corners)))
            << Trail();
        EXPECT_EQ(check->corners().computed, withCorners.corners.computed) << Trail();
        if (withCorners.corners.computed) ++cornersShown_;
        // The turn pairs a finding proposes.
        const bool proposes =
            std::any_of(fresh.findings.begin(), fresh.findings.end(),
                        [](const auto& f) { return f.code == analysis::FindingCode::TurnsRatio; });
        if (proposes) {
            const std::vector<analysis::TurnsPair> pairs =
                analysis::NearestTurnsPairs(freshDesign_, fresh);
            if (!pairs.empty()) {
                ASSERT_EQ(check->turnsPairs().size(), pairs.size()) << Trail();
                for (std::size_t i = 0; i < pairs.size(); ++i) {
                    EXPECT_TRUE(check->turnsPairs()[i].N1 == pairs[i].N1 &&
                                check->turnsPairs()[i].N2 == pairs[i].N2)
                        << "pair " << i << Trail();
                }
            }
        }
        EXPECT_EQ(check->ListGetCount(id::kComboOwnPairs),
                  static_cast<int>(check->turnsPairs().size()))
            << Trail();
        // The waveforms of the row clicked, as long as the check has that row.
        if (wavePoint_ >= static_cast<int>(fresh.points.size())) wavePoint_ = -1;
        EXPECT_EQ(check->chosenPoint(), wavePoint_) << Trail();
        if (wavePoint_ >= 0) {
            const analysis::OperatingPoint& p = fresh.points[static_cast<std::size_t>(wavePoint_)];
            EXPECT_EQ(
                WaveformsPrint(check->waveforms()),
                WaveformsPrint(analysis::WaveformsOf(freshDesign_, calculated_.material, p.supply,
                                                     p.load, check->options().cossPf)))
                << "the waveforms of point " << wavePoint_ << Trail();
        }
        const std::string table = CheckTableText(check->table());
        EXPECT_EQ(table, CheckTableText(BuildCheckTable(fresh))) << Trail();
        if (copiedTable_) {
            EXPECT_EQ(host_->clipboardText(), table) << Trail();
        }
        if (text::CurrentLanguage() == text::Language::English) {
            for (const std::string& shown :
                 {check->FindingsText(), table, check->GetDlgItemText(id::kTextCheckSummary)}) {
                EXPECT_FALSE(HasCyrillic(shown))
                    << "Russian in the English check window: " << shown.substr(0, 300) << Trail();
            }
        }
    }

    // In English the window's own texts (captions, labels, buttons) are English.
    void CheckLanguageOfWindow(const Dialog& window) {
        if (text::CurrentLanguage() != text::Language::English) return;
        EXPECT_FALSE(HasCyrillic(window.GetWindowText())) << window.GetWindowText() << Trail();
        for (const platform::Control& c : window.Controls()) {
            if (c.kind() == ControlKind::Edit || c.kind() == ControlKind::ComboBox ||
                c.kind() == ControlKind::ListBox) {
                continue;  // what the user typed or the data holds
            }
            EXPECT_FALSE(RussianIn(c.text()))
                << "control " << c.id() << ": " << c.text() << Trail();
        }
    }

    // What the step left, in words the same in every language.
    std::string Fingerprint(const std::string& action) {
        std::ostringstream out;
        out << step_ << ' ' << action << " | window " << starts_ << " calculations "
            << dlg_->calculationCount() << ' ' << dlg_->lastCalculationCompleted();
        const DesignNumbers& n = dlg_->results().numbers;
        for (double v : {n.N1, n.N2, n.Lm, n.Lr, n.Cr, n.Fr, n.nTarget, n.kfill, n.Iprim}) {
            out << ' ' << Exact(v);
        }
        out << " | messages";
        for (const MessageRecord& m : host_->messages()) out << ' ' << m.answer;
        out << " errors " << host_->errors().size() << " | files";
        for (const auto& [name, bytes] : files_) {
            out << ' ' << name << ':' << std::hash<std::string>{}(*bytes);
        }
        if (const CCheckDlg* check = OpenCheckWindow()) {
            out << " | check " << check->settings().coss << " / " << check->settings().loads << '\n'
                << ReportPrint(check->report(), false);
            out << " own " << OwnValuesFileText(check->ownValueTexts()) << " point "
                << check->chosenPoint() << " corners " << check->corners().computed;
        }
        if (const CAdviseDlg* adviser = OpenAdviser()) {
            out << " | adviser " << adviser->ListGetCount(id::kListAdvise);
            for (const analysis::AdviseRow& r : adviser->rows()) out << '\n' << AdviseRowPrint(r);
        }
        return out.str();
    }

    // --- The modal windows' user -----------------------------------------------------------------

    std::string FileName() {
        const int kind = random_.Below(100);
        std::string name;
        if (kind < 40) {
            name = "design " + std::to_string(random_.Below(30));
        } else if (kind < 55) {
            name = "проект " + std::to_string(random_.Below(10)) + ".sav";
        } else if (kind < 90) {
            name = random_.Text().substr(0, 60);
            for (char& c : name) {
                if (c == '/') c = '_';  // a folder part only where meant below
            }
        } else if (kind < 95) {
            name = "нет такой папки/x";
        } else if (kind < 98) {
            name = std::string(300, 'n');
        } else {
            name = random_.Percent(50) ? "ZaverinCheck" : "ZaverinSettings";  // the program's own
        }
        const char* endings[] = {"", "", ".sav", ".SAV", ".save", ".ini"};
        return name + random_.Pick(endings);
    }

    void UseSavePicker(Dialog& d) {
        const int count = d.ListGetCount(id::kListFiles);
        const int kind = random_.Below(100);
        if (kind < 15) {
            Cancel(d);
        } else if (kind < 40) {
            if (text::CurrentLanguage() == text::Language::English) {
                // The name proposed in English is English; saved under the Russian one, the
                // English session leaves the very files the Russian one does.
                const std::string proposed = d.GetDlgItemText(id::kEditSaveName);
                EXPECT_EQ(proposed, ProposedSaveName(dlg_->inputs())) << Trail();
                text::SetLanguage(text::Language::Russian);
                const std::string russian = ProposedSaveName(dlg_->inputs());
                text::SetLanguage(text::Language::English);
                EXPECT_FALSE(RussianIn(proposed)) << proposed << Trail();
                d.Type(id::kEditSaveName, russian);
            }
            Confirm(d);  // the proposed name
        } else if (kind < 70) {
            d.Type(id::kEditSaveName, FileName());
            if (random_.Percent(20)) d.Activate(random_.Percent(50));
            Confirm(d);
        } else if (count > 0) {
            const int at = random_.Below(count);
            if (random_.Percent(30)) {
                d.DoubleClick(id::kListFiles, at);
            } else {
                if (random_.Percent(50)) {
                    d.Select(id::kListFiles, at);
                } else {
                    d.Type(id::kEditSaveName, d.ListGetText(id::kListFiles, at));
                }
                Confirm(d);  // the replace question is answered at random
            }
        } else {
            Confirm(d);
        }
        if (d.ended() && d.result() == kIdOk) savedAs_ = d.GetDlgItemText(id::kEditSaveName);
    }

    void UseOpenPicker(Dialog& d) {
        const int count = d.ListGetCount(id::kListFiles);
        if (loadSound_) {
            for (int i = 0; i < count; ++i) {
                if (d.ListGetText(id::kListFiles, i) == kSoundDesign) d.Select(id::kListFiles, i);
            }
            Confirm(d);
            if (d.ended() && d.result() == kIdOk) loadedFrom_ = d.GetDlgItemText(id::kEditOpenName);
            return;
        }
        const int kind = random_.Below(100);
        if (kind < 10 || count == 0) {
            if (random_.Percent(50)) Confirm(d);  // nothing selected: stays open
            Cancel(d);
        } else if (kind < 30) {
            d.DoubleClick(id::kListFiles, random_.Below(count));
        } else {
            d.Select(id::kListFiles, random_.Below(count));
            if (random_.Percent(10)) d.Activate(false);  // the list is rebuilt, unselected
            Confirm(d);
        }
        if (d.ended() && d.result() == kIdOk) loadedFrom_ = d.GetDlgItemText(id::kEditOpenName);
    }

    void LookAndClose(Dialog& d) {
        if (random_.Percent(60)) {
            platform::RecordingPainter painter;
            d.Paint(painter);
        }
        if (random_.Percent(20)) d.ContextMenu();
        if (random_.Percent(10)) d.Type(id::kEditHelpText, "x");
        const int how = random_.Below(4);
        if (how == 0) d.Click(id::kIdOk);
        if (how == 1) d.Key(KeyCode::Escape);
        if (how == 2) d.Key(KeyCode::Enter);
        if (how == 3) d.CloseBox();
    }

    void Confirm(Dialog& d) {
        if (random_.Percent(70)) {
            d.Click(id::kIdOk);
        } else {
            d.Key(KeyCode::Enter);
        }
    }

    void Cancel(Dialog& d) {
        const int how = random_.Below(3);
        if (how == 0) d.Click(id::kIdCancel);
        if (how == 1) d.Key(KeyCode::Escape);
        if (how == 2) d.CloseBox();
    }

    // --- The checks after each step
    // ---------------------------------------------------------------

    void Check(const Before& before) {
        if (dlg_->calculationCount() != before.calculations) {
            TakeCalculation();
            if (before.checkSettings && OpenCheckWindow() != nullptr) ++checkRefreshes_;
        }
        files_ = watch_.Look();
        const FolderWatch::Files& after = files_;
        const bool struck = data_.calls.hits() > before.faultHits;
        const std::vector<std::string>& errors = host_->errors();

        // Error boxes: only a failed write shows one, and never more than one.
        int errorBoxes = 0;
        for (const MessageRecord& m : host_->messages()) {
            if (m.caption == kErrorCaption) ++errorBoxes;
        }
        EXPECT_EQ(errorBoxes, static_cast<int>(errors.size()))
            << "an error box of the program's own" << Trail();
        ASSERT_LE(errors.size(), 1u) << Trail();
        if (text::CurrentLanguage() == text::Language::English) {
            for (const MessageRecord& m : host_->messages()) {
                EXPECT_FALSE(HasCyrillic(m.caption)) << m.caption << Trail();
                const std::optional<std::string> russian = RussianIn(m.text);
                EXPECT_FALSE(russian) << "Russian in an English message: " << *russian << Trail();
            }
        }
        if (struck) {
            ASSERT_EQ(errors.size(), 1u) << "the failed write is reported" << Trail();
            EXPECT_NE(errors[0].find(FileUnchangedSentence()), std::string::npos)
                << errors[0] << Trail();
            EXPECT_TRUE(SameFiles(after, before.files))
                << "a failed write changes no file" << Trail();
        } else if (!errors.empty()) {
            const bool refusedText = errors[0].find(UnencodableInfix()) != std::string::npos;
            const bool badName =
                savedAs_ && Unwritable(*savedAs_) &&
                errors[0].rfind(WriteErrorPrefix(WithSaveExtension(*savedAs_)), 0) == 0;
            const bool noDesign =
                loadedFrom_ && RefusedAsNoDesign(data_.fs, *loadedFrom_) &&
                errors[0] == text::Fill(text::kNotDesignFileMessage, {*loadedFrom_});
            EXPECT_TRUE(refusedText || badName || noDesign)
                << "unexpected error: " << errors[0] << Trail();

            EXPECT_TRUE(SameFiles(after, before.files))
                << "a refused write changes no file" << Trail();
        }
        for (const auto& [name, file] : after) {
            EXPECT_NE(name.rfind(".zaverin-", 0), 0u) << "a temporary file is left" << Trail();
        }

        // Files: each change is the one a command makes.
        for (const auto& [name, bytes] : before.files) {
            EXPECT_TRUE(after.count(name) > 0) << name << " vanished" << Trail();
        }
        for (const auto& [name, file] : after) {
            const std::string& bytes = *file;
            const auto old = before.files.find(name);
            if (old != before.files.end() && *old->second == bytes) continue;
            if (name == kCoreDatabaseFileName && old != before.files.end()) {
                CheckDatabaseChange(*old->second, bytes, before);
            } else if (name == kAutosaveFileName ||
                       (savedAs_ && name == WithSaveExtension(*savedAs_))) {
                EXPECT_TRUE(bytes == EncodeWindows1251(DesignFileText(dlg_->inputs()), name))
                    << name << " holds the inputs" << Trail();
                CheckReadsBack(name);
            } else if (name == kCheckSettingsFileName) {
                CheckCheckSettingsWrite(bytes, before);
            } else if (name == kCurrentOwnValuesFile) {
                CheckOwnValuesWrite(bytes);
            } else if (savedAs_ && name == OwnValuesFileName(WithSaveExtension(*savedAs_))) {
                // The own values of the design in the window are kept beside it.
                OwnValueTexts current;
                ReadOwnValues(data_.fs, kCurrentOwnValuesFile, current);
                EXPECT_TRUE(bytes == EncodeWindows1251(OwnValuesFileText(current), name))
                    << name << " holds the window's own values" << Trail();
            } else {
                ADD_FAILURE() << name << " changed" << Trail();
            }
        }
        if (savedAs_ && errors.empty()) {
            const std::string name = WithSaveExtension(*savedAs_);
            EXPECT_TRUE(after.count(name) > 0 &&
                        *after.at(name) == EncodeWindows1251(DesignFileText(dlg_->inputs()), name))
                << "saved as " << name << Trail();
        }

        // The window agrees with the database on disk, and lists what it held.
        const DatabaseView& database = View(after.at(kCoreDatabaseFileName));
        EXPECT_TRUE(dlg_->baseText().text == database.text)
            << "the database in memory is the one on disk" << Trail();
        EXPECT_EQ(database.heads, heads_) << Trail();
        for (const std::string& name : listed_) {
            EXPECT_TRUE(database.listed.count(name) > 0)
                << "core " << name << " is no longer listed" << Trail();
        }
        if (!dlg_->ended()) {
            const int shape = CheckedRadio(*dlg_, id::kRadioShapeE);
            ASSERT_TRUE(shape >= 0 && shape < kShapeCount) << Trail();
            EXPECT_EQ(testing::SortedEntries(*dlg_, id::kComboCore),
                      database.lists[static_cast<std::size_t>(shape)])
                << "the core list is the database's" << Trail();
        }

        if (loadedFrom_ && !dlg_->ended() && !RefusedAsNoDesign(data_.fs, *loadedFrom_)) {
            CheckShowsDesign(*loadedFrom_, "loaded");
        }
        if (!dlg_->ended()) CheckCheckWindow();
        if (!dlg_->ended()) CheckAdviser();

        if (dlg_->ended()) {
            ASSERT_TRUE(mayEnd_) << "the window ended without the exit command" << Trail();
            EXPECT_EQ(dlg_->result(), kIdCancel);
            if (!errors.empty()) {
                ASSERT_FALSE(host_->messages().empty());
                const MessageRecord& last = host_->messages().back();
                EXPECT_TRUE(last.text == text::kExitWriteFailedQuestion && last.answer == kIdOk)
                    << Trail();
            } else {
                EXPECT_TRUE(*after.at(kAutosaveFileName) ==
                            EncodeWindows1251(DesignFileText(dlg_->inputs()), kAutosaveFileName))
                    << Trail();
            }
            Restart();
        }
    }

    // An add appends one record; a delete cuts the selected core's record.
    void CheckDatabaseChange(const std::string& oldBytes, const std::string& newBytes,
                             const Before& before) {
        const std::string oldText = DecodeFileText(oldBytes);
        const std::string newText = DecodeFileText(newBytes);
        if (newText.size() > oldText.size()) {
            ASSERT_TRUE(newText.compare(0, oldText.size(), oldText) == 0)
                << "an add keeps every record" << Trail();
            const std::string record = newText.substr(oldText.size());
            const std::string name = dlg_->coreToSelect();
            EXPECT_EQ(record.rfind("[" + name + "]\r\nAe = ", 0), 0u) << record << Trail();
            EXPECT_EQ(testing::CoreHeads(record), std::vector<std::string>{name}) << Trail();
            for (const char* key : {"\r\nAn = ", "\r\nle = ", "\r\nmu = "}) {
                EXPECT_NE(record.find(key), std::string::npos) << record << Trail();
            }
            EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 6) << record << Trail();
            EXPECT_TRUE(record.size() >= 4 && record.compare(record.size() - 4, 4, "\r\n\r\n") == 0)
                << Trail();
            EXPECT_TRUE(std::find(heads_.begin(), heads_.end(), name) == heads_.end())
                << "a second " << name << Trail();
            heads_.push_back(name);
            const std::set<std::string> listed = testing::ListedHeads(newText);
            EXPECT_TRUE(listed.count(name) > 0)
                << "the added core " << name << " is listed under no shape" << Trail();
            listed_.insert(name);
            ++adds_;
        } else {
            bool asked = false;
            for (const MessageRecord& m : host_->messages()) {
                if (m.text == text::kDeleteQuestion && m.answer == kIdOk) asked = true;
            }
            EXPECT_TRUE(asked) << "a core deleted without the question" << Trail();
            std::string expected = oldText;
            ASSERT_TRUE(CutCoreRecord(expected, before.selectedCore)) << Trail();
            EXPECT_TRUE(newText == expected) << "the selected core's record is cut" << Trail();
            heads_.erase(std::find(heads_.begin(), heads_.end(), before.selectedCore));
            listed_.erase(before.selectedCore);
            ++deletes_;
        }
    }

    // The program reads a design file it wrote as the code page says: its values are those of
    // the file's Windows-1251 text.
    void CheckReadsBack(const std::string& name) {
        std::string core;
        const std::optional<DesignInputs> read = ReadDesign(data_.fs, name, core);
        ASSERT_TRUE(read.has_value()) << name << Trail();
        KeyedText text{name, DecodeWindows1251(data_.folder.Read(name))};
        for (const DesignFileKey& key : kDesignFileKeys) {
            const std::string value = GetSectionValue(text, kDesignSection, key.key);
            if (key.text == &DesignInputs::core) {
                EXPECT_EQ(core, value) << name << Trail();
            } else if (key.text != nullptr) {
                EXPECT_EQ((*read).*(key.text), value) << name << " " << key.key << Trail();
            }
        }
    }

    // The window shows the inputs of the design file it read: the typed values as the file
    // has them, except where the calculation has since turned commas into points or set a value.
    void CheckShowsDesign(const std::string& name, const char* how) {
        std::string core;
        const std::optional<DesignInputs> read = ReadDesign(data_.fs, name, core);
        if (!read) return;  // it could not be read: nothing changes, silently
        const DesignInputs& shown = dlg_->inputs();
        for (const DesignFileKey& key : kDesignFileKeys) {
            if (key.key == "core" || key.key == "mater" || key.key == "zazor") continue;
            // Set by the calculation: the duty cycle or the dead time, the drop, and the wire
            // diameters brought to standard ones.
            if (key.key == (read->dtyes == 1 ? "ki" : "dtime")) continue;
            if (key.key == "Unas" && read->rds == 1) continue;
            if (key.key == "d11" || key.key == "d21") continue;
            if (key.text != nullptr) {
                EXPECT_EQ(Normalized(shown.*(key.text)), Normalized((*read).*(key.text)))
                    << how << " " << name << ": " << key.key << Trail();
            } else {
                EXPECT_EQ(shown.*(key.index), (*read).*(key.index))
                    << how << " " << name << ": " << key.key << Trail();
            }
        }
        MaterialData material;
        if (LoadMaterial(data_.fs, read->mater, material)) {
            EXPECT_EQ(shown.mater, read->mater) << how << " " << name << Trail();
        }
    }

    void Restart() {
        const bool autosaved = data_.folder.Entries().count(kAutosaveFileName) > 0;
        Start();
        ASSERT_FALSE(dlg_->ended()) << Trail();
        EXPECT_TRUE(host_->errors().empty()) << "start-up: " << host_->errors()[0] << Trail();
        if (autosaved) CheckShowsDesign(kAutosaveFileName, "started with");
        CheckWholeFolder();
        TakeCalculation();
        CheckLanguageOfWindow(*dlg_);
    }

    // Every file of the folder is still what the program can read.
    void CheckWholeFolder() {
        const MaterialList materials = LoadMaterialList(data_.fs);
        EXPECT_TRUE(materials.complete()) << materials.message << Trail();
        for (const std::string& name : materials.names) {
            MaterialData material;
            EXPECT_TRUE(LoadMaterial(data_.fs, name, material)) << name << Trail();
        }
        const WireTableLoad wires = LoadWireTable(data_.fs);
        EXPECT_FALSE(wires.fileMissing);
        EXPECT_GT(wires.table.wireCount, 0);
        KeyedText database;
        EXPECT_TRUE(LoadCoreDatabase(data_.fs, database));
    }

    // Every design file reads back (each was checked when it was written; this is the last word).
    void CheckDesignFiles() {
        for (const std::string& name : data_.fs.ListFiles("*.sav")) CheckReadsBack(name);
        for (const std::string& name : data_.fs.ListFiles("*.ini")) CheckReadsBack(name);
    }

    // --- What happened, for the failure messages
    // ---------------------------------------------------

    void Remember(const std::string& action) {
        std::string line = "#" + std::to_string(step_) + " " + action;
        if (savedAs_) line += " [saved as '" + savedAs_->substr(0, 60) + "']";
        if (loadedFrom_) line += " [loaded '" + *loadedFrom_ + "']";
        for (const MessageRecord& m : host_->messages()) {
            line += " [" + m.caption + ": " + m.text.substr(0, 60) +
                    (m.buttons == platform::MessageButtons::OkCancel
                         ? (m.answer == kIdOk ? " -> OK" : " -> Cancel")
                         : "") +
                    "]";
        }
        trail_.push_back(line);
        if (trail_.size() > 25) trail_.pop_front();
    }

    std::string Trail() const {
        std::string text = "\nlast steps (window " + std::to_string(starts_) + "):";
        for (const std::string& line : trail_) text += "\n  " + line;
        return text;
    }

    Random random_;
    Record* record_ = nullptr;
    bool workbench_ = false;
    ShippedDataOnDisk data_;
    FolderWatch watch_{data_.folder.path()};
    FolderWatch::Files files_ = watch_.Look();
    std::unique_ptr<ScriptedHost> host_;
    std::unique_ptr<CZaverinDlg> dlg_;
    DatabaseView database_;
    std::vector<std::string> heads_;  // the records the database holds, in file order
    std::set<std::string> listed_;    // those the window can list

    int step_ = 0;
    int starts_ = 0;
    int adds_ = 0;
    int deletes_ = 0;
    int saves_ = 0;
    int loads_ = 0;
    int faults_ = 0;
    std::optional<std::string> savedAs_;
    std::optional<std::string> loadedFrom_;
    bool mayEnd_ = false;
    bool loadSound_ = false;
    std::deque<std::string> trail_;

    Calculation calculated_;
    std::optional<analysis::CheckWithCorners> fresh_;
    DesignNumbers freshDesign_;  // the calculation's with the own values
    int freshSerial_ = 0;
    analysis::CheckOptions freshOptions_;
    analysis::OwnValues freshOwn_;
    int wavePoint_ = -1;  // the row whose waveforms the check window shows
    int ownWrites_ = 0;
    int pairsTaken_ = 0;
    int wavesShown_ = 0;
    int cornersShown_ = 0;

    struct AdviseSource {
        DesignInputs inputs;
        KeyedText baseText;
        std::vector<std::string> materials;
        analysis::CheckOptions check;
    };
    std::optional<AdviseSource> adviseSource_;
    std::optional<AdviseFresh> adviseFresh_;
    int sortColumn_ = -1;  // the heading last clicked, as the user knows it
    bool descending_ = false;
    int adviseRuns_ = 0;
    int adviseStops_ = 0;
    int adviseSorts_ = 0;
    int advisePicks_ = 0;
    bool copiedTable_ = false;
    int checkOpens_ = 0;
    int checkWrites_ = 0;
    int checkRefreshes_ = 0;
};

class RandomSessions : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RandomSessions, KeepTheWindowAndTheFilesSound) {
    Session session(GetParam());
    session.Run(kSteps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessions, ::testing::Values(1u, 2024u, 77777u));

// Sessions at the workbench: the same random user, who also loads a design the check can run and
// works with the check window's own values, turn pairs, waveforms and tolerances, and with the
// adviser. Each step there runs the check with its corners (and now and then the adviser over every
// core) in the window and again afresh, so these sessions are shorter: about 80 s of processor
// time in the sanitizer build.
constexpr int kWorkbenchSteps = 700;

class WorkbenchSessions : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(WorkbenchSessions, ShowWhatAFreshComputationOfTheSameInputsGives) {
    Session session(GetParam(), nullptr, true);
    session.Run(kWorkbenchSteps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WorkbenchSessions, ::testing::Values(3u));

// The run's language, Russian again when the test ends.
class RunLanguage {
  public:
    explicit RunLanguage(text::Language language) { Set(language); }
    ~RunLanguage() { Set(text::Language::Russian); }
    RunLanguage(const RunLanguage&) = delete;
    RunLanguage& operator=(const RunLanguage&) = delete;

  private:
    static void Set(text::Language language) { res::UseLanguage(language); }
};

// The same session twice, in Russian and in English: the English one shows no Russian text, and
// both leave the same numbers, answers and files after every step.
constexpr int kLanguageSteps = 1500;

class EnglishSessions : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(EnglishSessions, ShowEnglishTextsAndGiveTheSameNumbersAndFiles) {
    Record russian, english;
    {
        Session session(GetParam(), &russian);
        session.Run(kLanguageSteps);
    }
    ASSERT_FALSE(HasFailure());
    {
        RunLanguage language(text::Language::English);
        Session session(GetParam(), &english);
        session.Run(kLanguageSteps);
    }
    ASSERT_EQ(russian.size(), english.size());
    for (std::size_t i = 0; i < russian.size(); ++i) {
        ASSERT_EQ(english[i], russian[i]) << "the sessions part at step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EnglishSessions, ::testing::Values(5u, 7u));

// The same at the workbench, in both languages: shorter still, with whatever parts of the check
// window and the adviser the seed reaches.
constexpr int kEnglishWorkbenchSteps = 150;

class EnglishWorkbenchSessions : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(EnglishWorkbenchSessions, ShowEnglishTextsAndGiveTheSameNumbersAndFiles) {
    Record russian, english;
    {
        Session session(GetParam(), &russian, true);
        session.Run(kEnglishWorkbenchSteps, false);
    }
    ASSERT_FALSE(HasFailure());
    {
        RunLanguage language(text::Language::English);
        Session session(GetParam(), &english, true);
        session.Run(kEnglishWorkbenchSteps, false);
    }
    ASSERT_EQ(russian.size(), english.size());
    for (std::size_t i = 0; i < russian.size(); ++i) {
        ASSERT_EQ(english[i], russian[i]) << "the sessions part at step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EnglishWorkbenchSessions, ::testing::Values(13u));

}  // namespace
}  // namespace zaverin
