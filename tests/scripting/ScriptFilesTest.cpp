/*
 * Tests the two script-record loaders against files written into the fixture's game directory.
 * LoadGlobalScriptStates fills a registry, and LoadObjectScriptFile fills an object's collection
 * from its own records and from references into that registry. A record is three lines: a name, a
 * path whose directory macro the passed expander rewrites, and a third line the loader does not
 * use. A final record with fewer lines is reported as cut short. Loaded scripts are compared
 * through their printed lines, and the tests check which problems become reports and which become
 * message boxes.
 */
#include "scripting/ScriptFiles.h"

#include "EngineFixture.h"
#include "core/StringFunctions.h"

#include <gmock/gmock.h>

namespace tovrik {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using ScriptFilesTest = testing::EngineFixture;

// Stands in for the objects layer's path macros.
std::string ExpandGlobal(std::string_view line) {
    // Only the "<GlobalDirectory>\" prefix is rewritten, so "<GlobalDirectory>\Scripts\nofile.txt"
    // becomes "\Info\GlobalReferences\Scripts\nofile.txt", the path the not-found box must name.
    return SF_replace(line, "<GlobalDirectory>\\", "\\Info\\GlobalReferences\\");
}
// In "<CurrentDirectory>\<objectname>.txt" only the directory is rewritten here; the loader fills
// in "<objectname>" itself, which is why door1.txt is the file read.
std::string ExpandInDoor(std::string_view line) { return SF_replace(line, "<CurrentDirectory>\\", "\\Rooms\\Door1\\"); }

// Takes the pointer that Find or Item returns; a null pointer prints as no lines, the same as an
// empty script.
std::vector<std::string> Printed(const std::shared_ptr<ScriptState>* script) {
    std::vector<std::string> lines;
    if (script != nullptr) (*script)->PrintScript(lines);
    return lines;
}

TEST_F(ScriptFilesTest, GlobalRegistryReadsRecordsWithSubscripts) {
    game.Write("Info/globalscriptstates.txt",
               "DoorScript\r\n<GlobalDirectory>\\Scripts\\door.txt\r\nignored\r\n"
               "doorscript\r\n<GlobalDirectory>\\Scripts\\other.txt\r\nignored\r\n"
               "lost\r\n<GlobalDirectory>\\Scripts\\nofile.txt\r\nignored\r\n"
               "cut\r\n<GlobalDirectory>\\Scripts\\door.txt\r\n");
    // The subscript line differs from part.txt in spacing and case and still pulls that file in.
    // The bare "subscript" line names no file, is reported, and is absent from the printout. The
    // "subscript nested.txt" inside part.txt stays as a plain line, so expansion goes only one
    // level deep.
    game.Write("Info/GlobalReferences/Scripts/door.txt",
               "begin\r\n  SubScript  <GlobalDirectory>\\scripts\\Part.txt\r\nsubscript\r\nend\r\n");
    game.Write("Info/GlobalReferences/Scripts/part.txt",
               "if action = *click\r\nmtp cs_room\r\nsubscript nested.txt\r\nendif\r\n");

    ScriptStateCollection registry;
    LoadGlobalScriptStates("\\Info\\globalscriptstates.txt", ExpandGlobal, registry);

    // Only DoorScript and lost are counted: the duplicate is dropped, and the cut-short record is
    // never added.
    ASSERT_EQ(registry.Count(), 2u);
    EXPECT_EQ((*registry.Item(1))->Name(), "DoorScript");
    EXPECT_THAT(Printed(registry.Find("doorscript")),
                ElementsAre("begin", "if action = *click", "mtp cs_room", "subscript nested.txt", "endif", "end"));
    EXPECT_THAT(Printed(registry.Find("lost")), IsEmpty()) << "a missing script file reads as empty";
    ASSERT_EQ(messageBoxes->shown.size(), 1u) << "the duplicate's file is not read";
    EXPECT_EQ(messageBoxes->shown[0].text, "File \\Info\\GlobalReferences\\Scripts\\nofile.txt not found");
    EXPECT_THAT(reports,
                ElementsAre(HasSubstr("\\Info\\GlobalReferences\\Scripts\\door.txt:3: a subscript line names no file"),
                            HasSubstr("\\Info\\globalscriptstates.txt:4: script \"doorscript\" is already there"),
                            HasSubstr("\\Info\\globalscriptstates.txt:10: script record \"cut\" is cut short")));
}

// A "GlobalScript_<name>" record takes the registry's script under that name as its key. A name
// the registry lacks is reported. Own records take keys with the object name and type filled in.
TEST_F(ScriptFilesTest, ObjectScriptFileTakesOwnAndSharedScripts) {
    auto shared = std::make_shared<ScriptState>("DoorScript");
    shared->Parse({"mtp cs_hall"});
    ScriptStateCollection globals;
    ASSERT_TRUE(globals.Add("DoorScript", shared));

    game.Write("Rooms/Door1/script.txt",
               "<objectname>_<objecttype>\r\n<CurrentDirectory>\\<objectname>.txt\r\nx\r\n"
               "GlobalScript_doorscript\r\nignored\r\nx\r\n"
               "globalscript_unknown\r\nignored\r\nx\r\n"
               "door1_BUTTON\r\n<CurrentDirectory>\\other.txt\r\nx\r\n"
               "doorscript\r\n<CurrentDirectory>\\other.txt\r\nx\r\n"
               "tail\r\n");
    game.Write("Rooms/Door1/door1.txt", "change <objectname>\r\n");

    ScriptStateCollection scripts;
    // "door1" and "button" fill "<objectname>" and "<objecttype>" in record names and paths.
    // "<CurrentDirectory>\<objectname>.txt" therefore reads \Rooms\Door1\door1.txt.
    LoadObjectScriptFile("\\Rooms\\Door1\\script.txt", "door1", "button", ExpandInDoor, globals, scripts);

    ASSERT_EQ(scripts.Count(), 2u);
    // The key and the script's name both use the expanded, lowercased type, even though the record
    // spells "<objecttype>".
    EXPECT_EQ(scripts.KeyAt(1), "door1_button");
    EXPECT_EQ((*scripts.Item(1))->Name(), "door1_button");
    EXPECT_THAT(Printed(scripts.Item(1)), ElementsAre("change <objectname>")) << "variables stay for the run";
    EXPECT_EQ(scripts.KeyAt(2), "doorscript");
    EXPECT_EQ(*scripts.Item(2), shared) << "a global reference shares the registry's script";
    EXPECT_TRUE(messageBoxes->shown.empty());
    // Each report gives the line where its record starts. "door1_BUTTON" clashes with
    // "door1_button", and the own record "doorscript" clashes with the key the global reference
    // already took.
    EXPECT_THAT(reports, ElementsAre(HasSubstr("script.txt:7: global script \"unknown\" is not registered"),
                                     HasSubstr("script.txt:10: script \"door1_BUTTON\" is already there"),
                                     HasSubstr("script.txt:13: script \"doorscript\" is already there"),
                                     HasSubstr("script.txt:16: script record \"tail\" is cut short")));
}

// With no files present, each loader shows one not-found box, loads nothing and makes no report.
TEST_F(ScriptFilesTest, MissingFilesShowNotFoundAndLoadNothing) {
    ScriptStateCollection registry;
    LoadGlobalScriptStates("\\Info\\globalscriptstates.txt", ExpandGlobal, registry);
    ScriptStateCollection scripts;
    LoadObjectScriptFile("\\Rooms\\none.txt", "door1", "button", ExpandInDoor, registry, scripts);

    EXPECT_EQ(registry.Count(), 0u);
    EXPECT_EQ(scripts.Count(), 0u);
    // The registry's box comes first, and the object file's second.
    ASSERT_EQ(messageBoxes->shown.size(), 2u);
    EXPECT_EQ(messageBoxes->shown[1].text, "File \\Rooms\\none.txt not found");
    EXPECT_THAT(reports, IsEmpty());
}

}  // namespace
}  // namespace tovrik
