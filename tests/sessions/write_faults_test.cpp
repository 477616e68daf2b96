// Every command that writes a file, with every step of the write failing in turn: the user gets
// one clear error, the file on disk keeps its old bytes, no temporary file is left, the window
// still agrees with the files, and once the disk recovers the same command succeeds. The same for
// the check window's inputs with its tolerances ("ZaverinCheck.ini"), the designer's own values
// (beside a design, "X.own", and of the design in the window, "Zaverin.own"), the language the
// window program remembers ("ZaverinSettings.ini"), and the shipped data brought into the working
// folder at start (a file replaced, the new version beside a changed one, cores appended): every
// write under the folder's lock, which the failure releases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "persist/check_settings.h"
#include "persist/checksum_list.h"
#include "persist/design_file.h"
#include "persist/own_values_file.h"
#include "persist/program_settings.h"
#include "persist/sha256.h"
#include "persist/windows1251.h"
#include "platform/resources.h"
#include "refdata/core_database.h"
#include "refdata/data_update.h"
#include "refdata/wire_table.h"
#include "resource.h"
#include "session_support.h"
#include "templates.h"
#include "text/catalogue.h"
#include "ui/check_dlg.h"

namespace zaverin {
namespace {

using platform::kIdCancel;
using platform::kIdOk;
using testing::Fault;
using testing::FaultStep;
using testing::ShippedDataOnDisk;
using testing::StartedWindow;
using text::kErrorCaption;
namespace id = res;

enum class Command {
    SaveOverFile,     // save under the name of an existing design, replacing it
    SaveNewFile,      // save under a new name
    ExitStaying,      // exit; when the autosave fails, the user chooses to stay
    ExitClosing,      // exit; when the autosave fails, the user closes all the same
    AddByDimensions,  // add a ring core from its dimensions
    AddByData,        // add a core from its data
    Delete,           // delete the selected core
    CheckOverFile,    // apply new inputs in the check window, replacing its file
    CheckNewFile,     // the same with no file yet
    CheckTolerances,  // apply other tolerances and no corners in the check window
    OwnApplied,       // apply own turns in the check window, replacing "Zaverin.own"
    OwnBesideDesign,  // save over a design whose own values beside it differ: the design is
                      // written, then its "X.own" fails
    OwnWithLoad,      // load a design with own values beside it: "Zaverin.own" fails
};

const char* CommandName(Command c) {
    switch (c) {
        case Command::SaveOverFile:
            return "SaveOverFile";
        case Command::SaveNewFile:
            return "SaveNewFile";
        case Command::ExitStaying:
            return "ExitStaying";
        case Command::ExitClosing:
            return "ExitClosing";
        case Command::AddByDimensions:
            return "AddByDimensions";
        case Command::AddByData:
            return "AddByData";
        case Command::Delete:
            return "Delete";
        case Command::CheckOverFile:
            return "CheckOverFile";
        case Command::CheckNewFile:
            return "CheckNewFile";
        case Command::CheckTolerances:
            return "CheckTolerances";
        case Command::OwnApplied:
            return "OwnApplied";
        case Command::OwnBesideDesign:
            return "OwnBesideDesign";
        case Command::OwnWithLoad:
            return "OwnWithLoad";
    }
    return "?";
}

const std::string kExitQuestion =
    "Исходные данные не удалось сохранить для следующего запуска.\n"
    "Закрыть программу без сохранения?";

// The file each command writes.
std::string TargetOf(Command c) {
    switch (c) {
        case Command::SaveOverFile:
            return "old.sav";
        case Command::SaveNewFile:
            return "new.sav";
        case Command::ExitStaying:
        case Command::ExitClosing:
            return kAutosaveFileName;
        case Command::CheckOverFile:
        case Command::CheckNewFile:
        case Command::CheckTolerances:
            return kCheckSettingsFileName;
        case Command::OwnApplied:
        case Command::OwnWithLoad:
            return kCurrentOwnValuesFile;
        case Command::OwnBesideDesign:
            return "old.own";
        default:
            return kCoreDatabaseFileName;
    }
}

// The one error box the user sees when the write of `file` fails this way.
std::string ExpectedError(const std::string& file, const Fault& fault) {
    if (fault.step == FaultStep::TargetProtected) {
        return "Файл «" + file +
               "» защищён от записи и не может быть перезаписан. Файл на диске не изменён.";
    }
    std::string reason;
    switch (fault.error) {
        case ENOSPC:
            reason = "на диске нет места";
            break;
        case EACCES:
            reason = "нет прав доступа";
            break;
        case EROFS:
            reason = "диск доступен только для чтения";
            break;
        case EIO:
            reason = "ошибка ввода-вывода";
            break;
        default:
            reason = "запись прервана";
    }
    return "Не удалось записать файл «" + file + "»: " + reason + ". Файл на диске не изменён.";
}

std::string DesignBytes(const DesignInputs& inputs) {
    return EncodeWindows1251(DesignFileText(inputs), "design");
}

// An earlier run's autosave file: the initial inputs with another frequency.
std::string EarlierAutosave() {
    DesignInputs earlier;
    earlier.core = "E 40/16/12 N87 Epcos";
    earlier.Fr = "90";
    return DesignBytes(earlier);
}

const std::string kOldCheckSettings = "[CHECK_DATA]\r\ncoss\t= 150\r\nloads\t= 100\r\n";
const CheckSettings kNewCheckSettings{"350", "100; 40"};

// The check's inputs with tolerances of an earlier run, and those typed over them.
CheckSettings OldTolerances() {
    CheckSettings s;
    s.tolLr = "8";
    s.tolCoss = "15";
    return s;
}
CheckSettings NewTolerances() {
    CheckSettings s;
    s.corners = "0";
    s.tolLr = "15";
    s.tolLm = "5";
    s.tolCr = "2,5";
    s.tolCoss = "30";
    s.fratio = "3";
    return s;
}

// Own values: those of the design in the window, those kept beside old.sav, and those beside the
// design the load command opens.
const OwnValueTexts kWindowOwn{"30", "4", "", "", "", ""};
const OwnValueTexts kOldSavOwn{"28", "3", "0,4", "", "", ""};
const OwnValueTexts kLoadedOwn{"31", "4", "", "", "", "400"};
const OwnValueTexts kTypedOwn{"33", "5", "", "", "", ""};
const std::string kLoadedDesign = "mine.sav";

std::string OwnBytes(const OwnValueTexts& texts) {
    return EncodeWindows1251(OwnValuesFileText(texts), "own");
}

CCheckDlg& CheckWindow(StartedWindow& w) {
    CCheckDlg* check = w->checkWindow();
    if (check == nullptr) throw std::runtime_error("no check window");
    return *check;
}

const std::string kNewRecordByDimensions =
    "[R 25/15/10 N87 Epcos]\r\nAe = 50.00\r\nAn = 123.70\r\nle = 62.8\r\nmu = 1800\r\n\r\n";
const std::string kNewRecordByData =
    "[ETD Test N87 Epcos]\r\nAe = 40,5\r\nAn = 60\r\nle = 50\r\nmu = 2000\r\n\r\n";

// Puts the window where the command is one click away.
void Prepare(Command c, StartedWindow& w) {
    switch (c) {
        case Command::SaveOverFile:
        case Command::SaveNewFile: {
            const std::string name = TargetOf(c);
            w.host.OnModal(id::kSavePickerDialog, [name](platform::Dialog& d) {
                d.Type(id::kEditSaveName, name);
                d.Click(id::kIdOk);
            });
            break;
        }
        case Command::AddByDimensions:
            w->Click(id::kRadioShapeR);
            w->Click(id::kCheckAddByDimensions);
            w->Type(id::kComboCore, "25/15/10");
            w->Type(id::kEditDimA, "25");
            w->Type(id::kEditDimB, "15");
            w->Type(id::kEditDimC, "10");
            w->Type(id::kEditMu, "1800");
            break;
        case Command::AddByData:
            w->Click(id::kRadioShapeETD);
            w->Click(id::kCheckAddByData);
            w->Type(id::kComboCore, "Test");
            w->Type(id::kEditAe, "40,5");
            w->Type(id::kEditAn, "60");
            w->Type(id::kEditLe, "50");
            w->Type(id::kEditMu, "2000");
            break;
        case Command::Delete:
            w->Click(id::kRadioShapeETD);
            w->Select(id::kComboCore, 1);
            break;
        case Command::CheckOverFile:
        case Command::CheckNewFile: {
            w->Command(id::kCmdCheck);
            CCheckDlg& check = CheckWindow(w);
            check.Type(id::kEditCheckCoss, kNewCheckSettings.coss);
            check.Type(id::kEditCheckLoads, kNewCheckSettings.loads);
            break;
        }
        case Command::CheckTolerances: {
            w->Command(id::kCmdCheck);
            CCheckDlg& check = CheckWindow(w);
            const CheckSettings typed = NewTolerances();
            check.Click(id::kCheckCheckCorners);  // off
            check.Type(id::kEditCheckTolLr, typed.tolLr);
            check.Type(id::kEditCheckTolLm, typed.tolLm);
            check.Type(id::kEditCheckTolCr, typed.tolCr);
            check.Type(id::kEditCheckTolCoss, typed.tolCoss);
            check.Type(id::kEditCheckFratio, typed.fratio);
            break;
        }
        case Command::OwnApplied: {
            w->Command(id::kCmdCheck);
            CCheckDlg& check = CheckWindow(w);
            check.Type(id::kEditOwnN1, kTypedOwn.N1);
            check.Type(id::kEditOwnN2, kTypedOwn.N2);
            break;
        }
        case Command::OwnBesideDesign:
            w.host.OnModal(id::kSavePickerDialog, [](platform::Dialog& d) {
                d.Type(id::kEditSaveName, "old.sav");
                d.Click(id::kIdOk);
            });
            break;
        case Command::OwnWithLoad:
            w->Command(id::kCmdCheck);  // the check window takes the loaded design's values
            w.host.OnModal(id::kOpenPickerDialog, [](platform::Dialog& d) {
                for (int i = 0; i < d.ListGetCount(id::kListFiles); ++i) {
                    if (d.ListGetText(id::kListFiles, i) == kLoadedDesign)
                        d.Select(id::kListFiles, i);
                }
                d.Click(id::kIdOk);
            });
            break;
        default:
            break;
    }
}

// The command's click, with the answers its questions get.
void RunCommand(Command c, StartedWindow& w, bool afterFailure) {
    switch (c) {
        case Command::SaveOverFile:
            w.host.QueueAnswer(kIdOk);  // replace old.sav
            w->Click(id::kBtnSave);
            break;
        case Command::SaveNewFile:
            w->Click(id::kBtnSave);
            break;
        case Command::ExitStaying:
        case Command::ExitClosing:
            if (afterFailure) w.host.QueueAnswer(c == Command::ExitStaying ? kIdCancel : kIdOk);
            w->Click(id::kIdCancel);
            break;
        case Command::AddByDimensions:
        case Command::AddByData:
            w.host.QueueAnswer(kIdOk);  // the material is the one meant
            w->Click(id::kBtnAddToBase);
            break;
        case Command::Delete:
            w.host.QueueAnswer(kIdOk);  // yes, delete it
            w->Click(id::kBtnDeleteFromBase);
            break;
        case Command::CheckOverFile:
        case Command::CheckNewFile:
        case Command::CheckTolerances:
            CheckWindow(w).Click(id::kBtnCheckApply);
            break;
        case Command::OwnApplied:
            CheckWindow(w).Click(id::kBtnOwnApply);
            break;
        case Command::OwnBesideDesign:
            w.host.QueueAnswer(kIdOk);  // replace old.sav
            w->Click(id::kBtnSave);
            break;
        case Command::OwnWithLoad:
            w->Click(id::kBtnLoad);
            break;
    }
}

// How many replacements the command makes whole before the one that fails.
int SpareWrites(Command c) {
    return c == Command::OwnBesideDesign ? 1 : 0;
}

int ErrorBoxes(const platform::ScriptedHost& host) {
    int count = 0;
    for (const auto& m : host.messages()) count += m.caption == kErrorCaption ? 1 : 0;
    return count;
}

// The window's core list and database text agree with the database on disk.
void ExpectAgreesWithDisk(CZaverinDlg& dlg, const ShippedDataOnDisk& data) {
    const std::string onDisk = DecodeWindows1251(data.folder.Read(kCoreDatabaseFileName));
    EXPECT_TRUE(dlg.baseText().text == onDisk) << "the database text is the file's";
    std::vector<std::string> listed = ListCoreNames(onDisk, dlg.inputs().shape);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(testing::SortedEntries(dlg, id::kComboCore), listed);
}

// One command with one failing step, from a fresh copy of the data to the successful retry.
void FailThenRecover(Command command, const Fault& fault) {
    const std::string target = TargetOf(command);
    ShippedDataOnDisk data;
    data.folder.Write(kAutosaveFileName, EarlierAutosave());
    data.folder.Write("old.sav", "[INI_DATA]\r\nFr\t= 55\r\n");
    if (command == Command::CheckOverFile)
        data.folder.Write(kCheckSettingsFileName, kOldCheckSettings);
    if (command == Command::CheckTolerances)
        data.folder.Write(kCheckSettingsFileName, CheckSettingsText(OldTolerances()));
    if (command == Command::OwnApplied || command == Command::OwnBesideDesign ||
        command == Command::OwnWithLoad) {
        data.folder.Write(kCurrentOwnValuesFile, OwnBytes(kWindowOwn));
        data.folder.Write("old.own", OwnBytes(kOldSavOwn));
        DesignInputs mine;
        mine.core = "E 40/16/12 N87 Epcos";
        mine.Fr = "77";
        data.folder.Write(kLoadedDesign, DesignBytes(mine));
        data.folder.Write("mine.own", OwnBytes(kLoadedOwn));
    }
    auto w = std::make_unique<StartedWindow>(data.fs);
    ASSERT_TRUE(w->host.errors().empty());
    Prepare(command, *w);
    const std::map<std::string, std::string> before = data.Contents();
    const std::vector<std::string> entriesBefore = testing::SortedEntries(**w, id::kComboCore);
    const int selectedBefore = (*w)->ListGetCurSel(id::kComboCore);
    const std::string selectedName = (*w)->ListGetText(id::kComboCore, selectedBefore);
    const std::string oldDatabase = before.at(kCoreDatabaseFileName);

    // The disk fails.
    w->host.Clear();
    Fault struck = fault;
    struck.spare = SpareWrites(command);
    data.calls.Arm(struck);
    RunCommand(command, *w, true);
    data.calls.Disarm();

    ASSERT_GE(data.calls.hits(), 1) << "the fault was reached";
    ASSERT_EQ(w->host.errors().size(), 1u);
    EXPECT_EQ(w->host.errors()[0], ExpectedError(target, fault));
    EXPECT_EQ(ErrorBoxes(w->host), 1) << "one error box, no other";
    // Only a write the command made whole before the failing one changed a file.
    std::map<std::string, std::string> expected = before;
    if (command == Command::OwnBesideDesign) expected["old.sav"] = DesignBytes((*w)->inputs());
    EXPECT_TRUE(data.Contents() == expected)
        << "every file keeps its bytes, and no temporary or other file appears";
    EXPECT_TRUE(data.Leftovers().empty());
    EXPECT_FALSE(data.fs.folderLocked()) << "the failed write let the folder's lock go";
    const bool closing = command == Command::ExitClosing;
    EXPECT_EQ((*w)->ended(), closing);
    if (command == Command::ExitStaying || closing) {
        ASSERT_EQ(w->host.messages().size(), 2u);
        EXPECT_EQ(w->host.messages()[1].text, kExitQuestion);
    }

    if (closing) {
        // The next start reads the earlier autosave file, and its exit writes a new one.
        w = std::make_unique<StartedWindow>(data.fs);
        EXPECT_EQ((*w)->inputs().Fr, "90");
        ExpectAgreesWithDisk(**w, data);
        (*w)->Type(id::kEditFr, "120");
        (*w)->Click(id::kIdCancel);
        ASSERT_TRUE((*w)->ended());
        EXPECT_EQ(data.folder.Read(kAutosaveFileName), DesignBytes((*w)->inputs()));
        return;
    }

    // The window agrees with the files and still works.
    ExpectAgreesWithDisk(**w, data);
    EXPECT_EQ(testing::SortedEntries(**w, id::kComboCore), entriesBefore);
    EXPECT_EQ((*w)->ListGetCurSel(id::kComboCore), selectedBefore);
    const bool addMode = command == Command::AddByDimensions || command == Command::AddByData;
    const bool checkMode = command == Command::CheckOverFile || command == Command::CheckNewFile;
    if (command == Command::CheckTolerances) {
        // The check ran with the tolerances typed: no corners.
        const CCheckDlg& check = CheckWindow(*w);
        EXPECT_FALSE(check.options().corners);
        EXPECT_DOUBLE_EQ(check.options().tolLr, 15);
        EXPECT_DOUBLE_EQ(check.options().tolCr, 2.5);
        EXPECT_FALSE(check.corners().computed);
    }
    if (command == Command::OwnApplied) {
        // The check ran with the turns typed; the file still holds the earlier ones.
        const CCheckDlg& check = CheckWindow(*w);
        EXPECT_EQ(check.ownValues().N1, 33);
        EXPECT_EQ(check.ownValues().N2, 5);
        EXPECT_EQ(check.GetDlgItemText(id::kEditOwnN1), kTypedOwn.N1);
    }
    if (command == Command::OwnWithLoad) {
        // The design is loaded all the same; the check window keeps the values it showed, as
        // the file does.
        EXPECT_EQ((*w)->inputs().Fr, "77");
        EXPECT_TRUE(CheckWindow(*w).ownValueTexts() == kWindowOwn);
    }
    if (checkMode) {
        // The check window stays open on the inputs typed, checked with them, and follows the
        // next calculation.
        CCheckDlg& check = CheckWindow(*w);
        EXPECT_FALSE(check.ended());
        EXPECT_EQ(check.GetDlgItemText(id::kEditCheckCoss), kNewCheckSettings.coss);
        EXPECT_DOUBLE_EQ(check.report().options.cossPf, 350);
        const int count = (*w)->calculationCount();
        w->host.Clear();
        (*w)->Type(id::kEditFr, "90");
        (*w)->Click(id::kIdOk);
        EXPECT_EQ((*w)->calculationCount(), count + 1);
        EXPECT_TRUE(check.report().computed);
        EXPECT_EQ(check.report().n, (*w)->results().numbers.N1 / (*w)->results().numbers.N2);
        EXPECT_TRUE(w->host.messages().empty());
    }
    if (addMode) {
        EXPECT_NE(
            (*w)->IsDlgButtonChecked(command == Command::AddByData ? id::kCheckAddByData
                                                                   : id::kCheckAddByDimensions),
            0)
            << "the new core is still being added";
    } else {
        const int count = (*w)->calculationCount();
        w->host.Clear();
        (*w)->Click(id::kIdOk);
        EXPECT_EQ((*w)->calculationCount(), count + 1);
        EXPECT_TRUE((*w)->lastCalculationCompleted());
        EXPECT_TRUE(w->host.messages().empty());
    }

    // The disk recovers, if slow: the same command writes the whole file.
    w->host.Clear();
    data.calls.Trickle(100);
    RunCommand(command, *w, false);
    EXPECT_EQ(ErrorBoxes(w->host), 0) << "only the command's questions and the warnings";
    EXPECT_TRUE(data.Leftovers().empty());
    const std::string written = data.folder.Read(target);
    switch (command) {
        case Command::SaveOverFile:
        case Command::SaveNewFile:
            EXPECT_EQ(written, DesignBytes((*w)->inputs()));
            break;
        case Command::ExitStaying:
            EXPECT_TRUE((*w)->ended());
            EXPECT_EQ(written, DesignBytes((*w)->inputs()));
            return;
        case Command::AddByDimensions:
        case Command::AddByData: {
            const std::string& record =
                command == Command::AddByData ? kNewRecordByData : kNewRecordByDimensions;
            EXPECT_EQ(written, oldDatabase + record);
            const std::string name = testing::CoreHeads(DecodeWindows1251(record)).at(0);
            EXPECT_EQ((*w)->GetDlgItemText(id::kComboCore), name);
            EXPECT_TRUE((*w)->lastCalculationCompleted()) << "the new core is calculated";
            break;
        }
        case Command::Delete: {
            std::string expected = DecodeWindows1251(oldDatabase);
            ASSERT_TRUE(CutCoreRecord(expected, selectedName));
            EXPECT_TRUE(DecodeWindows1251(written) == expected);
            break;
        }
        case Command::CheckTolerances: {
            EXPECT_EQ(written, CheckSettingsText(NewTolerances()));
            CheckWindow(*w).CloseBox();
            (*w)->Command(id::kCmdCheck);
            EXPECT_EQ(CheckWindow(*w).GetDlgItemText(id::kEditCheckTolCr), "2,5");
            EXPECT_FALSE(CheckWindow(*w).options().corners);
            break;
        }
        case Command::OwnApplied:
            EXPECT_EQ(written, OwnBytes(kTypedOwn));
            break;
        case Command::OwnBesideDesign:
            EXPECT_EQ(written, OwnBytes(kWindowOwn));
            EXPECT_EQ(data.folder.Read("old.sav"), DesignBytes((*w)->inputs()));
            break;
        case Command::OwnWithLoad:
            EXPECT_EQ(written, OwnBytes(kLoadedOwn));
            EXPECT_TRUE(CheckWindow(*w).ownValueTexts() == kLoadedOwn);
            EXPECT_EQ(CheckWindow(*w).ownValues().N1, 31);
            break;
        case Command::CheckOverFile:
        case Command::CheckNewFile: {
            EXPECT_EQ(written, CheckSettingsText(kNewCheckSettings));
            // The next check window starts from what was written.
            CheckWindow(*w).CloseBox();
            (*w)->Command(id::kCmdCheck);
            EXPECT_EQ(CheckWindow(*w).GetDlgItemText(id::kEditCheckLoads), kNewCheckSettings.loads);
            EXPECT_DOUBLE_EQ(CheckWindow(*w).options().cossPf, 350);
            break;
        }
        default:
            break;
    }
    ExpectAgreesWithDisk(**w, data);
}

const Fault kFaults[] = {
    {FaultStep::TargetProtected, EACCES},
    {FaultStep::OpenTemporary, ENOSPC},
    {FaultStep::OpenTemporary, EACCES},
    {FaultStep::OpenTemporary, EROFS},
    {FaultStep::Write, ENOSPC},
    {FaultStep::Write, EIO},
    {FaultStep::WriteNothing, 0},
    {FaultStep::ShortWrite, ENOSPC},
    {FaultStep::Fsync, EIO},
    {FaultStep::Fsync, ENOSPC},
    {FaultStep::Close, EIO},
    {FaultStep::Rename, EACCES},
    {FaultStep::Rename, EROFS},
};

class WriteFaults : public ::testing::TestWithParam<Command> {};

TEST_P(WriteFaults, AtEveryStepOneErrorTheOldFileKeptAndTheWindowGoesOn) {
    for (const Fault& fault : kFaults) {
        // A write-protected file can only be met where a file is replaced.
        if ((GetParam() == Command::SaveNewFile || GetParam() == Command::CheckNewFile) &&
            fault.step == FaultStep::TargetProtected)
            continue;
        SCOPED_TRACE(std::string(testing::StepName(fault.step)) + " " +
                     testing::ErrorName(fault.error));
        FailThenRecover(GetParam(), fault);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, WriteFaults,
                         ::testing::Values(Command::SaveOverFile, Command::SaveNewFile,
                                           Command::ExitStaying, Command::ExitClosing,
                                           Command::AddByDimensions, Command::AddByData,
                                           Command::Delete, Command::CheckOverFile,
                                           Command::CheckNewFile, Command::CheckTolerances,
                                           Command::OwnApplied, Command::OwnBesideDesign,
                                           Command::OwnWithLoad),
                         [](const ::testing::TestParamInfo<Command>& info) {
                             return std::string(CommandName(info.param));
                         });

// The shipped data brought into a working folder at start, with a write failing at every step:
// the file the update writes is either replaced, the new version beside a file the user changed
// ("<name>.new"), the user's core database with the shipped cores it lacks, or the folder's record
// of the versions dealt with. One error names the file, every file keeps its bytes but those the
// update made whole before the failure, no temporary file is left, and the folder's lock is free
// for the next writer; once the disk recovers, the next start leaves the very folder a start
// without the failure does.
struct UpdateCase {
    const char* name;
    bool wireChanged;   // Wire.txt changed by the user (else an earlier shipped version)
    bool coresChanged;  // BaseCores.txt changed by the user (a core deleted; else as shipped)
    int spare;          // replacements made whole before the failing one
    const char* failing;
};

// The data of the next version: a wire added to the table, a core to the database.
struct NextVersion {
    MemoryFileSystem installed;
    std::string manifest, history;
    std::string earlierWire, userWire, userCores;

    NextVersion() {
        const MemoryFileSystem shipped = testing::ShippedData();
        earlierWire = shipped.files.at(kWireFileName);
        const std::string& cores = shipped.files.at(kCoreDatabaseFileName);
        installed.files[kWireFileName] = earlierWire + "\r\n";
        installed.files[kCoreDatabaseFileName] =
            cores +
            "[ETD 99/99/99 N87 Epcos]\r\nAe = 100\r\nAn = 200\r\nle = 150\r\nmu = 2000\r\n\r\n";
        userWire = earlierWire + " ";
        // The user deleted the first core: the update gives it back.
        const std::size_t second = cores.find('[', 1);
        userCores = cores.substr(second);
        for (const auto& [name, bytes] : installed.files) {
            manifest += Sha256Hex(bytes) + "  " + name + "\n";
        }
        history = Sha256Hex(earlierWire) + "  " + std::string(kWireFileName) + "\n" +
                  Sha256Hex(cores) + "  " + std::string(kCoreDatabaseFileName) + "\n" + manifest;
    }

    void Prepare(const UpdateCase& c, testing::TempFolder& folder) const {
        folder.Write(kWireFileName, c.wireChanged ? userWire : earlierWire);
        if (c.coresChanged) folder.Write(kCoreDatabaseFileName, userCores);
    }

    DataUpdate Into(FileSystem& working) {
        return UpdateWorkingFolder(working, installed, manifest, history);
    }
};

// The writes, in the order the update makes them: the manifest's (BaseCores.txt, then Wire.txt),
// each file replaced, or its new version written beside it and the cores appended; the record last.
const UpdateCase kUpdateCases[] = {
    {"CoresReplaced", false, false, 0, kCoreDatabaseFileName},
    {"WireReplaced", false, false, 1, kWireFileName},
    {"RecordAfterReplacements", false, false, 2, kShippedRecordFileName},
    {"WireNewVersionBeside", true, false, 1, "Wire.txt.new"},
    {"CoresNewVersionBeside", false, true, 0, "BaseCores.txt.new"},
    {"CoresAppended", false, true, 1, kCoreDatabaseFileName},
    {"WireAfterCoresAppended", false, true, 2, kWireFileName},
    {"RecordAfterAll", true, true, 3, kShippedRecordFileName},
};

class DataUpdateWriteFaults : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(DataUpdateWriteFaults, AtEveryStepOneErrorTheOldFileKeptAndTheNextStartFinishes) {
    const UpdateCase& c = GetParam();
    // The folder a start without a failure leaves.
    NextVersion next;
    std::map<std::string, std::string> clean;
    {
        ShippedDataOnDisk data;
        next.Prepare(c, data.folder);
        next.Into(data.fs);
        clean = data.Contents();
    }
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(std::string(testing::StepName(fault.step)) + " " +
                     testing::ErrorName(fault.error));
        ShippedDataOnDisk data;
        next.Prepare(c, data.folder);
        const std::map<std::string, std::string> before = data.Contents();

        // A write-protected file can only be met where a file is replaced.
        if (fault.step == FaultStep::TargetProtected && before.count(c.failing) == 0) continue;

        Fault struck = fault;
        struck.spare = c.spare;
        data.calls.Arm(struck);
        std::string error;
        try {
            next.Into(data.fs);
        } catch (const FileError& e) {
            error = e.what();
        }
        data.calls.Disarm();
        ASSERT_GE(data.calls.hits(), 1) << "the fault was reached";
        EXPECT_EQ(error, ExpectedError(c.failing, fault));
        const std::map<std::string, std::string> after = data.Contents();
        // The failing file keeps its bytes (or is still not there); a file differs from before
        // only where it holds what the clean start gives it.
        const auto was = before.find(c.failing);
        const auto is = after.find(c.failing);
        if (was == before.end()) {
            EXPECT_TRUE(is == after.end()) << c.failing << " appeared";
        } else {
            ASSERT_TRUE(is != after.end()) << c.failing << " vanished";
            EXPECT_TRUE(is->second == was->second) << c.failing << " changed";
        }
        for (const auto& [name, bytes] : after) {
            const auto old = before.find(name);
            if (old != before.end() && old->second == bytes) continue;
            const auto done = clean.find(name);
            if (name == kShippedRecordFileName && done != clean.end()) {
                // Where the disk still takes it, the record names the files dealt with before the
                // failure: lines of the whole update's record.
                const std::vector<ChecksumLine> whole = ParseChecksumList(done->second);
                for (const ChecksumLine& line : ParseChecksumList(bytes)) {
                    EXPECT_TRUE(std::any_of(whole.begin(), whole.end(),
                                            [&](const ChecksumLine& l) {
                                                return l.name == line.name &&
                                                       l.sha256 == line.sha256;
                                            }))
                        << "the record names " << line.name << " in a version not given";
                }
                continue;
            }
            EXPECT_TRUE(done != clean.end() && done->second == bytes)
                << name << " holds neither its old bytes nor the update's";
        }
        for (const auto& [name, bytes] : before) {
            EXPECT_TRUE(after.count(name) > 0) << name << " vanished";
        }
        EXPECT_TRUE(data.Leftovers().empty()) << "a temporary file is left";
        EXPECT_FALSE(data.fs.folderLocked());
        // The next writer takes the folder's lock at once.
        DiskFileSystem other(data.folder.path());
        other.SetLockWait(std::chrono::milliseconds(0));
        EXPECT_NO_THROW({ const FolderLock lock = other.LockFolder(kCoreDatabaseFileName); });

        // The disk recovers, if slow: the next start finishes the update.
        data.calls.Trickle(100);
        EXPECT_NO_THROW(next.Into(data.fs));
        EXPECT_TRUE(data.Contents() == clean) << "the folder a start without the failure leaves";
        EXPECT_TRUE(data.Leftovers().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, DataUpdateWriteFaults, ::testing::ValuesIn(kUpdateCases),
                         [](const ::testing::TestParamInfo<UpdateCase>& info) {
                             return std::string(info.param.name);
                         });

// The error a failed write of `file` gives, in the language of the run.
std::string ExpectedErrorInRunLanguage(const std::string& file, const Fault& fault) {
    if (fault.step == FaultStep::TargetProtected) {
        return text::Fill(text::kWriteProtectedMessage, {file});
    }
    const text::Text* reason = &text::kReasonInterrupted;
    if (fault.error == ENOSPC) reason = &text::kReasonNoSpace;
    if (fault.error == EACCES) reason = &text::kReasonAccess;
    if (fault.error == EROFS) reason = &text::kReasonReadOnly;
    if (fault.error == EIO) reason = &text::kReasonIo;
    return text::Fill(text::kWriteErrorMessage, {file, reason->get()});
}

// The window program's start with a language asked for: chosen, made the run's, then remembered.
LanguageChoice StartWithLanguage(FileSystem& fs, text::Language asked) {
    LanguageChoice choice = ChooseRunLanguage(fs, asked, std::nullopt);
    res::UseLanguage(choice.language);
    RememberRunLanguage(fs, choice);
    return choice;
}

// The language chosen with --lang is remembered in "ZaverinSettings.ini". When that write fails
// the run is in the language asked for all the same, the reason comes in that language for the
// window program's one error box, the old file stays, and the window works; once the disk
// recovers the next --lang remembers it.
TEST(RememberedLanguage, AtEveryStepOfItsWriteOneErrorAndTheOldFileKept) {
    struct RussianAfterwards {
        ~RussianAfterwards() { res::UseLanguage(text::Language::Russian); }
    } russianAfterwards;
    const std::string oldSettings = "[SETTINGS]\r\nlang\t= ru\r\n";
    for (const bool fileExists : {true, false}) {
        for (const Fault& fault : kFaults) {
            if (!fileExists && fault.step == FaultStep::TargetProtected) continue;
            SCOPED_TRACE(std::string(fileExists ? "over the file, " : "new file, ") +
                         testing::StepName(fault.step) + " " + testing::ErrorName(fault.error));
            res::UseLanguage(text::Language::Russian);
            ShippedDataOnDisk data;
            if (fileExists) data.folder.Write(kProgramSettingsFileName, oldSettings);
            const std::map<std::string, std::string> before = data.Contents();

            data.calls.Arm(fault);
            const LanguageChoice choice = StartWithLanguage(data.fs, text::Language::English);
            data.calls.Disarm();
            ASSERT_GE(data.calls.hits(), 1);
            EXPECT_EQ(choice.language, text::Language::English);
            EXPECT_EQ(text::CurrentLanguage(), text::Language::English);
            EXPECT_EQ(choice.writeProblem,
                      ExpectedErrorInRunLanguage(kProgramSettingsFileName, fault));
            EXPECT_TRUE(choice.readProblem.empty());
            EXPECT_TRUE(data.Contents() == before) << "the old file whole, nothing else written";
            EXPECT_TRUE(data.Leftovers().empty());

            // The window of this run is English and works.
            {
                StartedWindow w(data.fs);
                EXPECT_EQ(w->GetWindowText(), std::string(text::kMainCaption.en));
                w.host.Clear();
                w->Click(id::kIdOk);
                EXPECT_TRUE(w->lastCalculationCompleted());
                EXPECT_TRUE(w.host.messages().empty());
            }

            // The disk recovers, if slow.
            data.calls.Trickle(100);
            const LanguageChoice again = StartWithLanguage(data.fs, text::Language::English);
            EXPECT_TRUE(again.writeProblem.empty()) << again.writeProblem;
            EXPECT_EQ(data.folder.Read(kProgramSettingsFileName), "[SETTINGS]\r\nlang\t= en\r\n");
            EXPECT_TRUE(data.Leftovers().empty());
            // Remembered: the next start without --lang is English.
            res::UseLanguage(text::Language::Russian);
            EXPECT_EQ(ChooseRunLanguage(data.fs, std::nullopt, std::nullopt).language,
                      text::Language::English);
        }
    }
}

}  // namespace
}  // namespace zaverin
