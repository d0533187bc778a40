// The photo wizard's four stages on the headless platform: choosing a photo (and refusing one that
// cannot be read), the outline with Undo Line, the checks before cutting out, scrolling, the face
// moved on the suit, and the pictures as written to the game's folder.
#include "EngineFixture.h"
#include "dialogs/FaceCutout.h"
#include "dialogs/Launch.h"
#include "dialogs/WemblePrompt.h"
#include "dialogs/frmDone.h"
#include "dialogs/frmEditDoctorCursor.h"
#include "dialogs/frmPartitionPicture.h"
#include "dialogs/frmSelectPicture.h"
#include "platform/headless/HeadlessFileChooser.h"
#include "shell/GameFiles.h"

#include <gmock/gmock.h>

namespace tovrik::testing {
namespace {

using dialogs::frmPartitionPicture;
using image::Bitmap;
using image::Rgb;

constexpr Rgb kSuit{10, 20, 200};

class PhotoWizardTest : public EngineFixture {
protected:
    // The launch dialog is built with an empty callback before the body runs, and the suit is
    // written into the game's person folder before any test starts the wizard, so stage 4 has a
    // suit to lay the face on.
    PhotoWizardTest() : launch([] {}) {
        // The suit: solid coat colour.
        Bitmap suit(dialogs::kDoctorWidth, dialogs::kSuitHeight);
        suit.Fill(suit.Bounds(), kSuit);
        WritePicture(suit, "Info/GlobalReferences/images/person/doctorsuit.bmp");
    }

    // The parent folders are created first because the save alone is not relied on to make them; a
    // failing ASSERT_TRUE here ends only this helper, not the calling test.
    void WritePicture(const Bitmap& picture, const std::string& relative) {
        std::filesystem::create_directories((game.Path() / relative).parent_path());
        ASSERT_TRUE(platform->pictures->SaveBmp(picture, (game.Path() / relative).string()));
    }
    // The reference cast throws std::bad_cast once the platform's chooser is not the headless one,
    // so a test that swaps in another chooser must not call this.
    platform::HeadlessFileChooser& Chooser() {
        return dynamic_cast<platform::HeadlessFileChooser&>(*platform->fileChooser);
    }
    // A photo whose every pixel tells where it is: (x, y, 50), within 8 bits.
    std::string MakePhoto(int width, int height) {
        // The channels are cast to 8 bits, so columns past 255 wrap: in the 1000-wide photo,
        // column 300 has red 44. Tests that check colours use photos under 256 pixels.
        Bitmap photo(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) photo.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 50});
        }
        WritePicture(photo, "photo.bmp");
        return (game.Path() / "photo.bmp").string();
    }
    // Through stage 1 with the photo: the outline stage is shown.
    frmPartitionPicture& ToOutline(const std::string& photo) {
        // Button 3 on the prompt opens stage 1; the chooser's answer is queued before button 5
        // asks for a file, and button 3 then moves on to the outline.
        launch.Prompt().PressButton(3);
        Chooser().AnswerNext(photo);
        launch.SelectPicture().PressButton(5);
        launch.SelectPicture().PressButton(3);
        return launch.PartitionPicture();
    }
    // A click on the photo's pixel (x, y) as the window shows it now.
    void ClickPhoto(int x, int y) {
        // The origin is read on every click because scrolling moves it, so the same photo pixel
        // lands at a different window point.
        const image::PixelPoint origin = launch.PartitionPicture().PhotoOrigin();
        launch.PartitionPicture().OnMouseDown(origin.nX + x, origin.nY + y, platform::MouseButton::Left);
    }
    // Tests treat a null result as the picture not having been written.
    std::unique_ptr<Bitmap> Written(const char* name) {
        return platform->pictures->Load((game.Path() / "Info/GlobalReferences/images/person" / name).string());
    }

    dialogs::Launch launch;
};

TEST_F(PhotoWizardTest, UndoLineTakesBackALonePointWithTheFirstLine) {
    frmPartitionPicture& outline = ToOutline(MakePhoto(120, 100));
    ASSERT_TRUE(outline.IsShown());
    ClickPhoto(10, 10);
    ClickPhoto(40, 12);
    // Each click advances NextLine by one from its start of 1, and a line's second end is the
    // point clicked before it.
    ASSERT_EQ(outline.NextLine(), 3);
    EXPECT_EQ(outline.Outline()[1].m_nTrueX2, 10) << "a line runs back to the point before";
    // Button 5 is Undo Line.
    outline.PressButton(5);
    EXPECT_EQ(outline.NextLine(), 1) << "two points: both go";

    ClickPhoto(10, 10);
    ClickPhoto(40, 12);
    ClickPhoto(30, 50);
    outline.PressButton(5);
    ASSERT_EQ(outline.NextLine(), 3) << "three points: only the last goes";
    EXPECT_EQ(outline.Outline()[1].m_nTrueX1, 40);
    // Button 13 clears every line.
    outline.PressButton(13);
    EXPECT_EQ(outline.NextLine(), 1) << "Clear All Lines";
}

TEST_F(PhotoWizardTest, NextStageNeedsAnOutlineAroundAnArea) {
    frmPartitionPicture& outline = ToOutline(MakePhoto(120, 100));
    ClickPhoto(10, 10);
    ClickPhoto(40, 12);
    outline.PressButton(3);
    EXPECT_TRUE(outline.IsShown());
    EXPECT_THAT(outline.FindLabel("lblHint")->strText, ::testing::HasSubstr("three points"));
    // Three points on one line enclose nothing either.
    ClickPhoto(70, 14);
    // The three points step 30 right and 2 down each time, so they lie on one line and enclose no
    // area; button 3 must still refuse.
    outline.PressButton(3);
    EXPECT_TRUE(outline.IsShown());
    // A refused step writes no face picture.
    EXPECT_FALSE(std::filesystem::exists(game.Path() / "Info/GlobalReferences/images/person/face.bmp"));
}

TEST_F(PhotoWizardTest, APhotoThatCannotBeReadIsRefusedNamingTheFile) {
    // The file starts like a JPEG but holds no readable image.
    game.Write("broken.jpg", "\xFF\xD8 not really");
    const std::string huge = (game.Path() / "huge.bmp").string();
    // A bitmap header claiming 20000 x 2 pixels.
    std::string header("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x20\x4e\0\0\x02\0\0\0\x01\0\x18\0", 30);
    // The header is padded with zeros to 54 bytes, and no pixel data follows it.
    header.resize(54, '\0');
    game.Write("huge.bmp", header);
    for (const std::string& photo : {(game.Path() / "broken.jpg").string(), huge}) {
        // Clearing per photo makes the single-message check count only this photo's refusal.
        messageBoxes->shown.clear();
        launch.Prompt().PressButton(3);
        Chooser().AnswerNext(photo);
        launch.SelectPicture().PressButton(5);
        ASSERT_EQ(messageBoxes->shown.size(), 1u) << photo;
        EXPECT_THAT(messageBoxes->shown[0].text, ::testing::HasSubstr(photo));
        EXPECT_EQ(launch.SelectPicture().PictureFile(), "");
        launch.SelectPicture().PressButton(3);
        EXPECT_TRUE(launch.SelectPicture().IsShown()) << "no photo: stage 1 stays";
        EXPECT_FALSE(launch.PartitionPicture().IsShown());
        // Button 1 closes stage 1, so the next photo starts again from the prompt.
        launch.SelectPicture().PressButton(1);
    }
    EXPECT_TRUE(launch.Prompt().IsShown());
}

TEST_F(PhotoWizardTest, ScrollBarsFollowThePhotoAndTheOutlineStaysOnIt) {
    frmPartitionPicture& outline = ToOutline(MakePhoto(1000, 300));
    const dialogs::ScrollBar& h = outline.HScroll1();
    EXPECT_TRUE(h.bEnabled);
    // The test expects the photo's 300 rows to need no vertical scrolling.
    EXPECT_FALSE(outline.VScroll1().bEnabled);
    // Enough steps of 20 to bring the last column into view.
    EXPECT_EQ(h.nMax, (1000 - frmPartitionPicture::kPhotoArea.Width() + 19) / 20);
    // The right arrow of the horizontal bar.
    outline.OnMouseDown(h.rect.nRight - 3, h.rect.nTop + 3, platform::MouseButton::Left);
    // One press of the right arrow scrolls one step of 20 pixels, moving the photo's origin 20 to
    // the left.
    EXPECT_EQ(outline.PhotoOrigin().nX, frmPartitionPicture::kPhotoArea.nLeft - 20);
    ClickPhoto(500, 100);
    // The stored point is in photo pixels, 500, not window pixels, because ClickPhoto adds the
    // scrolled origin.
    EXPECT_EQ(outline.Outline().back().m_nTrueX1, 500);
    // A click outside the photo's area adds nothing.
    outline.OnMouseDown(300, 20, platform::MouseButton::Left);
    // One photo click gives NextLine 2; the click outside the photo area left it there.
    EXPECT_EQ(outline.NextLine(), 2);
    // The outline is drawn where the photo shows its point.
    const image::PixelPoint origin = outline.PhotoOrigin();
    EXPECT_EQ(outline.Picture().PixelAt(origin.nX + 500, origin.nY + 100), (Rgb{255, 0, 0}));
}

TEST_F(PhotoWizardTest, TheFaceGoesOnTheSuitAndBothPicturesAreWritten) {
    frmPartitionPicture& outline = ToOutline(MakePhoto(120, 100));
    // A 64 x 64 square: the face takes every other photo pixel.
    for (const auto& [x, y] : {std::pair{20, 10}, {84, 10}, {84, 74}, {20, 74}}) ClickPhoto(x, y);
    // The outline is a 64 x 64 square from (20, 10) to (84, 74), and the face is cut to 32 pixels
    // wide.
    outline.PressButton(3);
    ASSERT_FALSE(outline.IsShown());
    const std::unique_ptr<Bitmap> face = Written("face.bmp");
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->Width(), 32);
    // Face pixel (5, 7) comes from photo pixel (20 + 2·5, 10 + 2·7) = (30, 24), whose colour is
    // (30, 24, 50).
    EXPECT_EQ(face->PixelAt(5, 7), (Rgb{20 + 10, 10 + 14, 50}));

    dialogs::frmEditDoctorCursor& place = launch.EditDoctorCursor();
    ASSERT_TRUE(place.IsShown());
    // Button 15 is the right arrow. The expectations fit a face whose left edge is 16 plus
    // FaceOffsetX: four presses give 20 here, and forty left presses give 16 − 40 = −24 below.
    for (int i = 0; i < 4; ++i) place.PressButton(15);
    place.PressButton(3);
    std::unique_ptr<Bitmap> doctor = Written("doctor.bmp");
    ASSERT_NE(doctor, nullptr);
    ASSERT_EQ(doctor->Width(), 64);
    ASSERT_EQ(doctor->Height(), 128);
    EXPECT_EQ(doctor->PixelAt(20, 0), face->PixelAt(0, 0)) << "four right arrows: the face at x = 20";
    // Left of the face, row 0 is transparent, not suit.
    EXPECT_EQ(doctor->PixelAt(19, 0), dialogs::kTransparentColour);
    // Lower down, the suit shows through at the face's column.
    EXPECT_EQ(doctor->PixelAt(20, 40), kSuit);
    EXPECT_TRUE(launch.Done().IsShown());
    EXPECT_FALSE(Globals().g_bPersonalize) << "switched on only at Done";
    launch.Done().PressButton(1);
    EXPECT_TRUE(Globals().g_bPersonalize);
    EXPECT_TRUE(launch.Prompt().IsShown());

    // Again, forty left arrows: the face lies at x = -24, its last eight columns show.
    launch.Prompt().PressButton(3);
    // Stage 1 still holds the photo, so button 3 goes straight to the outline, which starts empty
    // again.
    launch.SelectPicture().PressButton(3);
    for (const auto& [x, y] : {std::pair{20, 10}, {84, 10}, {84, 74}, {20, 74}}) ClickPhoto(x, y);
    outline.PressButton(3);
    for (int i = 0; i < 40; ++i) place.PressButton(13);
    EXPECT_EQ(place.FaceOffsetX(), -40);
    place.PressButton(3);
    doctor = Written("doctor.bmp");
    ASSERT_NE(doctor, nullptr);
    // With the face at x = −24, doctor column 0 shows face column 24 and column 7 shows face
    // column 31, the face's last. Column 8 lies past the face and is transparent.
    EXPECT_EQ(doctor->PixelAt(0, 3), face->PixelAt(24, 3));
    EXPECT_EQ(doctor->PixelAt(7, 3), face->PixelAt(31, 3));
    EXPECT_EQ(doctor->PixelAt(8, 3), dialogs::kTransparentColour);
}

TEST_F(PhotoWizardTest, APictureThatCannotBeSavedIsToldAndTheStageStays) {
    std::string failing;
    // Only a write to the path held in failing fails, so changing failing switches the failure
    // between the two pictures.
    SetGameFileWriteFailure([&](std::string_view path) { return path == failing; });
    // The destructor removes the write hook even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { SetGameFileWriteFailure(nullptr); }
    } restore;
    frmPartitionPicture& outline = ToOutline(MakePhoto(120, 100));
    // A closed square, so the face step can succeed once its write is allowed.
    for (const auto& [x, y] : {std::pair{20, 10}, {84, 10}, {84, 74}, {20, 74}}) ClickPhoto(x, y);
    dialogs::frmEditDoctorCursor& place = launch.EditDoctorCursor();
    const struct {
        const char* path;
        dialogs::DialogForm& stage;
        const char* told;
    } cases[] = {
        {dialogs::kFacePicture, outline, "The face picture could not be saved"},
        {dialogs::kDoctorPicture, place, "The doctor picture could not be saved"},
    };
    // The face case runs first because stage 4 only shows after face.bmp has been saved.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        failing = c.path;
        messageBoxes->shown.clear();
        // With the write failing, button 3 must show one message and leave the stage up.
        c.stage.PressButton(3);
        ASSERT_EQ(messageBoxes->shown.size(), 1u);
        EXPECT_THAT(messageBoxes->shown[0].text, ::testing::StartsWith(c.told));
        EXPECT_TRUE(c.stage.IsShown());
        failing.clear();
        // The same press now succeeds and moves to the next stage.
        c.stage.PressButton(3);
        EXPECT_FALSE(c.stage.IsShown());
    }
    EXPECT_TRUE(launch.Done().IsShown());
}

TEST_F(PhotoWizardTest, CloseButtonsReturnToThePromptAndTheSystemCloseStartsAfresh) {
    const std::string photo = MakePhoto(120, 100);
    frmPartitionPicture& outline = ToOutline(photo);
    ClickPhoto(10, 10);
    // Button 1 on the outline goes back to stage 1.
    outline.PressButton(1);
    EXPECT_TRUE(launch.SelectPicture().IsShown());
    launch.SelectPicture().PressButton(3);
    EXPECT_EQ(launch.PartitionPicture().NextLine(), 1) << "entering from stage 1 clears the outline";
    // Button 11 leaves the wizard for the prompt.
    launch.PartitionPicture().PressButton(11);
    EXPECT_TRUE(launch.Prompt().IsShown());
    EXPECT_EQ(launch.SelectPicture().PictureFile(), photo) << "hidden, not unloaded";
    launch.Prompt().PressButton(3);
    // The system's close unloads stage 1, unlike its buttons, which only hide it.
    launch.SelectPicture().OnSystemClose();
    EXPECT_TRUE(launch.Prompt().IsShown());
    EXPECT_EQ(launch.SelectPicture().PictureFile(), "") << "unloaded by the system's close";
    // Cancel changes nothing.
    launch.Prompt().PressButton(3);
    // An empty answer is a cancel and keeps the empty picture file.
    Chooser().AnswerNext(std::nullopt);
    launch.SelectPicture().PressButton(5);
    EXPECT_EQ(launch.SelectPicture().PictureFile(), "");
    // The headless chooser records the title and filters it was asked with.
    EXPECT_EQ(Chooser().LastTitle(), "Personalize Tovrik");
    ASSERT_GE(Chooser().LastFilters().size(), 4u);
    EXPECT_EQ(Chooser().LastFilters()[0].m_strPatterns, "*.jpg;*.jpeg;*.bmp;*.gif");
}

// A desktop without any chooser program.
class NoChooser final : public platform::FileChooser {
public:
    // Answers every request with nothing, as a cancel would.
    std::optional<std::string> ChooseFileToOpen(std::string_view, const std::vector<platform::FileFilter>&) override {
        return std::nullopt;
    }
    // Reporting no chooser found makes stage 1 tell the user; the test expects the message to name
    // zenity.
    bool FoundNoChooser() const override { return true; }
};

TEST_F(PhotoWizardTest, WithoutAChooserProgramTheParentIsToldAndNextStageAsksForAPicture) {
    // From here Chooser() would throw, so this test never calls it.
    platform->fileChooser = std::make_unique<NoChooser>();
    launch.Prompt().PressButton(3);
    launch.SelectPicture().PressButton(5);
    ASSERT_EQ(messageBoxes->shown.size(), 1u);
    EXPECT_THAT(messageBoxes->shown[0].text, ::testing::HasSubstr("zenity"));
    launch.SelectPicture().PressButton(3);
    EXPECT_TRUE(launch.SelectPicture().IsShown());
    // Without a chosen picture, button 3 keeps stage 1 and sets this hint.
    EXPECT_EQ(launch.SelectPicture().FindLabel("lblHint")->strText, "Please select a picture first.");
}

}  // namespace
}  // namespace tovrik::testing
