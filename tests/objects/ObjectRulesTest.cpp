/*
 * Tests the engine's pure object rules, which are path macro expansion, frame position codes and
 * the factory that turns a type string into an object class. Each test walks a table of inputs and
 * tags any failure with the input text, so a broken case names itself.
 */
#include "core/DataError.h"
#include "objects/BodyViewObject.h"
#include "objects/ButtonObject.h"
#include "objects/FramePosition.h"
#include "objects/MenuObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PathMacros.h"
#include "objects/PatientObject.h"
#include "objects/ScreenObject.h"
#include "objects/SubgameObject.h"
#include "objects/ToolObject.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace tovrik {
namespace {

// Each line expands at most one directory macro and one name macro, and macro names match in any
// case. A second macro of the same kind stays literal. In
// "<GlobalDirectory>\\<CurrentDirectory>\\x" the current directory is the one replaced, even
// though it comes second.
TEST(PathMacros, ExpandOneDirectoryAndOneNameMacro) {
    // The root name taken from "scalpeltoolobject" is "scalpel", which is what the
    // <RootObjectName> case expects.
    const ObjectNames scalpel{"scalpeltoolobject", "tool"};
    const std::pair<const char*, const char*> cases[] = {
        {"<CurrentDirectory>\\pic.bmp", "\\Info\\hall\\pic.bmp"},
        {"<PreviousDirectory>\\pic.bmp", "\\Info\\pic.bmp"},
        {"<GlobalDirectory>\\pic.bmp", "\\Info\\GlobalReferences\\pic.bmp"},
        {"<currentdirectory>\\pic.bmp", "\\Info\\hall\\pic.bmp"},
        {"<GlobalDirectory>\\<CurrentDirectory>\\x", "\\Info\\hall\\<GlobalDirectory>\\x"},
        {"<RootObjectName>\\a.bmp", "scalpel\\a.bmp"},
        {"<CurrentDirectory>\\<ObjectName>.txt", "\\Info\\hall\\scalpeltoolobject.txt"},
        {"<ObjectType>s\\<ObjectType>.txt", "tools\\<ObjectType>.txt"},
        {"<ObjectName>_<ObjectType>", "scalpeltoolobject_<ObjectType>"},
        {"\\plain\\path.txt", "\\plain\\path.txt"},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(ExpandObjectPath("\\Info\\hall\\", scalpel, line), expected) << line;
    }
    // Header paths only get the directory macro, so <ObjectName> is left in the text.
    EXPECT_EQ(ExpandHeaderPath("\\Info\\hall\\", "<CurrentDirectory>\\<ObjectName>.txt"),
              "\\Info\\hall\\<ObjectName>.txt")
        << "header paths expand no name macro";
    // One level above "\\Info\\" leaves the root, so the result is "\\x".
    EXPECT_EQ(ExpandDirectoryMacro("\\Info\\", "<PreviousDirectory>\\x"), "\\x");
    // The root keeps the text before "Tool" in its original case.
    EXPECT_EQ(GetRootObjectName("ScalpelToolCursorObject"), "Scalpel");
    EXPECT_EQ(GetToolRootName("hammertoolcursorobject"), "hammerobject");
}

// A size follows a slash or a backslash, and "a+b" adds, so "3+4" gives 7. "stable" and "stable+n"
// encode as -1 and -n. That makes "stable+1" equal to plain "stable", and "stable+0" needs the
// bStablePlusZero flag to be told apart from an absolute 0.
TEST(FramePositions, CodesGiveCoordinatesAndSizes) {
    struct Case {
        const char* text;
        int32_t screen;
        int32_t size;
        bool stablePlusZero;
    };
    const Case cases[] = {
        {"10\\200", 10, 200, false}, {"stable/200", -1, 200, false}, {"40/200", 40, 200, false},
        {"stable+5", -5, 0, false},  {"STABLE + 5", -5, 0, false},    {"3+4", 7, 0, false},
        {"stable", -1, 0, false},    {"120", 120, 0, false},          {"stable+1", -1, 0, false},
        {"stable+0", 0, 0, true},    {"-3", -3, 0, false},
    };
    for (const Case& c : cases) {
        const PositionCode code = ParsePositionCode(c.text, "\\frames.txt", 3);
        EXPECT_EQ(code.nScreen, c.screen) << c.text;
        EXPECT_EQ(code.nFrameSetSize, c.size) << c.text;
        EXPECT_EQ(code.bStablePlusZero, c.stablePlusZero) << c.text;
    }
    // A word other than "stable", or a size that is not a number, is a data error.
    EXPECT_THROW(ParsePositionCode("left", "\\frames.txt", 3), DataError);
    EXPECT_THROW(ParsePositionCode("stable/wide", "\\frames.txt", 3), DataError);

    // Resolving against a current position of 50: -1 keeps 50, -3 gives 53, and a zero or positive
    // code replaces the current position.
    EXPECT_EQ(ResolveFramePosition(50, -1), 50);
    EXPECT_EQ(ResolveFramePosition(50, -3), 53);
    EXPECT_EQ(ResolveFramePosition(50, 100), 100);
    EXPECT_EQ(ResolveFramePosition(50, 0), 0);
}

// Type strings match in any case and several map to one class. Unknown or empty strings give a
// null pointer.
TEST(ObjectFactory, TypeStringsMakeTheirKinds) {
    const std::pair<const char*, const std::type_info*> cases[] = {
        {"hall", &typeid(ScreenObject)},      {"OVERLAY", &typeid(ScreenObject)},
        {"dialog", &typeid(ButtonObject)},    {"button", &typeid(ButtonObject)},
        {"Invention", &typeid(ButtonObject)}, {"KEY", &typeid(ButtonObject)},
        {"subgame", &typeid(SubgameObject)},  {"doctor", &typeid(PatientObject)},
        {"patient", &typeid(PatientObject)},  {"menu", &typeid(MenuObject)},
        {"tool", &typeid(ToolObject)},        {"bodyview", &typeid(BodyViewObject)},
    };
    for (const auto& [type, kind] : cases) {
        const std::shared_ptr<GameObject> object = CreateObjectOfType(type);
        ASSERT_TRUE(object) << type;
        // typeid on the dereferenced object yields its dynamic class, not GameObject.
        EXPECT_EQ(typeid(*object), *kind) << type;
    }
    EXPECT_FALSE(CreateObjectOfType("playareasquare"));
    EXPECT_FALSE(CreateObjectOfType("scoring"));
    EXPECT_FALSE(CreateObjectOfType(""));
}

}  // namespace
}  // namespace tovrik
