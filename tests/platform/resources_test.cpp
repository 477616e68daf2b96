// The window layer knows no program: it finds dialogs, menus and pictures, the command of the F1
// key and the texts it shows itself only in the resources a program hands over at start.
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console_host.h"
#include "platform/dialog.h"
#include "platform/scripted_host.h"
#include "templates.h"

namespace zaverin::platform {
namespace {

constexpr int kHelp = 777;
constexpr int kIcon = 5;

constexpr std::array kControls = std::to_array<ControlTemplate>({
    {kIdOk, ControlKind::PushButton, "OK", {10, 10, 50, 14}, style::kDefault | style::kTabStop},
});
constexpr std::array kTabOrder = std::to_array<int>({kIdOk});
constexpr DialogTemplate kOther{.id = 31,
                                .caption = "Other program",
                                .cx = 100,
                                .cy = 40,
                                .fontFace = "Sans",
                                .menu = 7,
                                .controls = kControls,
                                .tabOrder = kTabOrder};
constexpr std::array kDialogs = std::to_array<const DialogTemplate*>({&kOther});
constexpr std::array kItems = std::to_array<MenuItem>({{kHelp, "Help"}});
constexpr MenuTemplate kMenu{7, kItems};
constexpr std::array kMenus = std::to_array<const MenuTemplate*>({&kMenu});
constexpr std::array kPictures = std::to_array<PictureResource>({{kIcon, "other.svg"}});

// Each test hands over resources of its own; the program's come back afterwards.
class HandedOverResources : public testing::Test {
  protected:
    void TearDown() override { UseResources(res::ProgramResources()); }
};

class HelpRecorder : public Dialog {
  public:
    HelpRecorder(Host& host, int templateId) : Dialog(host, templateId) {
        SetMessageMap<HelpRecorder>({
            {Notify::Command, kHelp, &HelpRecorder::OnOtherHelp},
            {Notify::Command, res::kCmdHelp, &HelpRecorder::OnProgramHelp},
        });
    }
    std::vector<int> helps;

  private:
    void OnOtherHelp() { helps.push_back(kHelp); }
    void OnProgramHelp() { helps.push_back(res::kCmdHelp); }
};

TEST_F(HandedOverResources, TheLayerUsesWhatTheProgramHandedOver) {
    ScriptedHost host;
    UseResources({kDialogs, kMenus, kPictures, kHelp, kIcon});
    EXPECT_EQ(FindDialog(31), &kOther);
    EXPECT_EQ(FindDialog(res::kMainDialog), nullptr);
    EXPECT_EQ(FindMenu(7), &kMenu);
    EXPECT_EQ(FindMenu(res::kMainMenu), nullptr);
    EXPECT_EQ(PictureFile(kIcon), "other.svg");
    EXPECT_EQ(PictureFile(res::kAppIcon), "");
    EXPECT_THROW(Dialog(host, res::kMainDialog), std::invalid_argument);

    HelpRecorder d(host, 31);
    d.Create();
    d.Key(KeyCode::F1);
    EXPECT_EQ(d.helps, std::vector<int>{kHelp});
}

TEST_F(HandedOverResources, WithoutResourcesThereIsNoDialogAndF1DoesNothing) {
    ScriptedHost host;
    UseResources({});
    EXPECT_EQ(FindDialog(res::kMainDialog), nullptr);
    EXPECT_EQ(FindMenu(res::kMainMenu), nullptr);
    EXPECT_EQ(PictureFile(res::kAppIcon), "");
    EXPECT_THROW(Dialog(host, res::kAboutDialog), std::invalid_argument);

    // A dialog from its own template still works; F1 stands for no command.
    UseResources({kDialogs, {}, {}, 0, 0});
    HelpRecorder d(host, 31);
    d.Create();
    d.Key(KeyCode::F1);
    EXPECT_TRUE(d.helps.empty());
    EXPECT_FALSE(d.ended());
}

TEST_F(HandedOverResources, TheProgramHandsOverItsTemplatesMenuPicturesAndHelp) {
    const Resources& r = res::ProgramResources();
    EXPECT_EQ(r.dialogs.size(), res::AllDialogs().size());
    EXPECT_EQ(r.helpCommand, res::kCmdHelp);
    EXPECT_EQ(r.appIcon, res::kAppIcon);
    UseResources(r);
    for (const DialogTemplate* d : res::AllDialogs()) EXPECT_EQ(FindDialog(d->id), d);
    EXPECT_EQ(FindMenu(res::kMainMenu), res::FindMenu(res::kMainMenu));
    EXPECT_EQ(PictureFile(res::kPictureSchematic), res::PictureFile(res::kPictureSchematic));
}

// The layer makes up no text: the error box of every host has the caption handed over with the
// resources, and the program hands over the caption of the run's language with the language.
TEST_F(HandedOverResources, TheErrorBoxHasTheCaptionHandedOver) {
    struct Case {
        const char* name;
        std::function<void()> handOver;
        const char* caption;
    };
    const Case cases[] = {
        {"another program's",
         [] {
             Resources other;
             other.texts.errorCaption = "Fehler!";
             UseResources(other);
         },
         "Fehler!"},
        {"this program's in English", [] { res::UseLanguage(text::Language::English); }, "Error!"},
        {"this program's in Russian", [] { res::UseLanguage(text::Language::Russian); }, "Ошибка!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.handOver();
        ScriptedHost scripted;
        scripted.ReportError("disk full");
        ASSERT_EQ(scripted.messages().size(), 1u);
        EXPECT_EQ(scripted.messages()[0].caption, c.caption);
        std::ostringstream err;
        ConsoleHost console(err);
        console.ReportError("disk full");
        EXPECT_EQ(err.str(), std::string(c.caption) + ": disk full\n");
    }
}

}  // namespace
}  // namespace zaverin::platform
