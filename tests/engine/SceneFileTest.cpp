/*
 * Loads small XML scenes from strings into an engine::Scene and checks the objects that come out
 * or the error that is thrown. Fixture supplies what the loader needs: a registry that knows the
 * engine's components and Panel, and a read callback that serves templates from a map instead of
 * the disk. One test loads kScene with kTemplates and follows references, resources and event
 * bindings through to Panel, whose counters and call log show what ran. The others feed faulty
 * text and compare the file, line and message carried by SceneFileError.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Layers.h"
#include "engine/Scene.h"
#include "engine/scenefile/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using engine::SceneFileError;

// A controller as the screens have them: a reference, a value and operations by name.
struct Panel : engine::Component {
    // The loader sets this and the next two fields from attributes written "@Name" or
    // "@Path/To/Name"; they point at objects the scene owns, so Panel must not free them.
    engine::ui::Text* title = nullptr;
    engine::GameObject* popup = nullptr;
    std::vector<engine::ui::Text*> labels;
    int clicks = 0;
    // Records whether title was already set when Awake ran, since looking at title after loading
    // could not tell the order.
    bool awakeSawTitle = false;
    // Operations that take an argument append it here as text, so a single comparison checks which
    // ran, with what, and in which order.
    std::vector<std::string> calls;
    void Awake() override { awakeSawTitle = title != nullptr; }
    void Click() { ++clicks; }
    void Toggle(bool open) { calls.push_back(open ? "open" : "closed"); }
    void Pick(std::string name) { calls.push_back(name); }
    // The scene text writes "Panel.Size()" with empty brackets; the slider comes from the control
    // the operation is bound to. That is why binding it to a Button is an error in the table
    // further down.
    void Size(engine::ui::Slider& slider) {
        // The cast drops the fraction, so a value of 5.0f is logged as "size 5" and not "size
        // 5.000000".
        calls.push_back("size " + std::to_string(static_cast<int>(slider.value())));
    }
};

// Must stay where it was built: options holds a pointer to registry, and the read callback
// captures this to reach files. A copy would still refer to the original's members. The tests
// therefore make it as a local and change it in place.
struct Fixture {
    engine::ComponentRegistry registry;
    std::map<std::string, std::string> files;
    engine::SceneFile::Options options;
    Fixture() {
        engine::RegisterEngineComponents(registry);
        // The strings are the names the XML uses: title="..." on a Panel component sets the field,
        // and onClick="Panel.Click()" finds the operation. Renaming one means changing the scene
        // texts and the expected messages too.
        registry.Register<Panel>("Panel")
            .Field("title", &Panel::title)
            .Field("popup", &Panel::popup)
            .Field("labels", &Panel::labels)
            .Operation("Click", &Panel::Click)
            .Operation("Toggle", &Panel::Toggle)
            .Operation("Pick", &Panel::Pick)
            .Operation("Size", &Panel::Size);
        // Puts the argument into the mesh name so that a test can see it arrived: size="2" gives
        // "Quad 2.000000", because std::to_string prints a float with six decimals. An element
        // without size has to fail with the "missing" message in the table below.
        registry.AddMeshGenerator("Quad", [](const engine::FieldArguments& a) {
            auto mesh = std::make_shared<engine::Mesh>();
            mesh->name = "Quad " + std::to_string(a.Get("size").Float());
            return mesh;
        });
        options.registry = &registry;
        // Looks up the path as the loader resolved it, so the map keys must include the scene's
        // folder. A path that is not in the map throws, and the loader is expected to turn that
        // into a SceneFileError at the <use> element.
        options.read = [this](const std::string& path) {
            auto it = files.find(path);
            if (it == files.end()) throw std::runtime_error("no such file");
            return it->second;
        };
    }
};

// "label" has a default and may be left out, while "colour" has none and must be given by each
// instance. "$colour" and "$label" mark where the values go, the second one inside a child object.
const char* kTemplates = R"xml(<templates>
  <template name="Labelled">
    <param name="label" default="?"/>
    <param name="colour"/>
    <object name="Button" layer="UI">
      <rect anchor="0.5 0.5" size="200 60"/>
      <component type="Image" color="$colour"/>
      <component type="Button"/>
      <object name="Text"><rect anchorMin="0 0" anchorMax="1 1" size="0 0"/>
        <component type="Text" text="$label" fontSize="20"/></object>
    </object>
  </template>
</templates>)xml";

// Panel refers to Title, Popup and OpenButton, which stand after it in the text, so references
// can't be resolved while the elements are being read in order. "@Canvas/Title" and "@Title" reach
// the same object by path and by bare name. The first Labelled instance has its own name, rect and
// label; the second leaves them out to show what the template supplies. "Inherits" sets no layer,
// to show that it takes its parent's.
const char* kScene = R"xml(<scene name="Test">
  <use templates="Templates/Controls.xml"/>
  <resources>
    <material id="Glass" shader="Standard" color="#dbf2ff12" transparent="true"/>
    <mesh id="Big" generator="Quad" size="2"/>
  </resources>
  <object name="Canvas" layer="UI">
    <rect anchorMin="0 0" anchorMax="1 1" size="0 0"/>
    <component type="Canvas" uiScaleMode="ScaleWithScreenSize" referenceResolution="750 1334"/>
    <component type="Panel" title="@Canvas/Title" popup="@Popup" labels="@Title, @Canvas/Popup/OpenButton/Text"/>
    <object name="Title"><component type="Text" text="Hello" alignment="MiddleCenter"/></object>
    <object name="Popup" active="false">
      <object name="OpenButton" template="Labelled" label="Open" colour="1 0 0 1">
        <rect position="0 -80"/>
        <component type="Button" onClick="Panel.Click(); Panel.Toggle(false)"/>
      </object>
      <object template="Labelled" colour="#5d9b3a">
        <component type="Button" onClick="Panel.Pick(Stone Bricks)"/>
      </object>
    </object>
    <object name="Size"><component type="Slider" minValue="1" maxValue="7" value="3" onValueChanged="Panel.Size()"/></object>
  </object>
  <object name="Glass" tag="Showcase" layer="Blocks">
    <transform position="0 1 2" rotation="0 90 0" scale="2 2 2"/>
    <component type="MeshFilter" mesh="#Big"/>
    <component type="MeshRenderer" materials="#Glass, #Glass" castShadows="false"/>
    <object name="Inherits"/>
  </object>
</scene>)xml";

TEST(SceneFile, BuildsObjectsTemplatesResourcesReferencesAndBindings) {
    Fixture f;
    // The scene asks for "Templates/Controls.xml" and is loaded as "Scenes/Test.xml"; the path is
    // taken relative to the scene's folder, which gives this key.
    f.files["Scenes/Templates/Controls.xml"] = kTemplates;
    engine::Scene scene;
    engine::SceneFile::LoadText(scene, kScene, "Scenes/Test.xml", f.options);

    Panel* panel = scene.FindObjectOfType<Panel>();
    // ASSERT and not EXPECT, because the lines below dereference panel and a null would crash the
    // whole test run.
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->awakeSawTitle);  // every field is set before anything wakes
    EXPECT_EQ(panel->title, scene.Find("Title")->GetComponent<engine::ui::Text>());
    EXPECT_EQ(panel->popup, scene.Find("Popup"));
    ASSERT_EQ(panel->labels.size(), 2u);
    // labels[1] is the Text inside the template's child object, so this covers a reference into an
    // instance as well as the label="Open" that replaced "$label".
    EXPECT_EQ(panel->labels[1]->text, "Open");

    engine::GameObject* open = scene.Find("OpenButton");
    ASSERT_NE(open, nullptr);
    // The button itself is not switched off; it is inactive because its parent Popup has
    // active="false". Find returns it all the same.
    EXPECT_FALSE(open->activeInHierarchy());
    EXPECT_EQ(open->layer, engine::Layers::UI);
    auto* rect = open->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(200, 60));        // from the template
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0, -80));  // the instance's own
    // colour="1 0 0 1" passed through "$colour" into the Image, here as four numbers; the other
    // instance uses the "#rrggbb" form.
    EXPECT_EQ(open->GetComponent<engine::ui::Image>()->color, engine::Color(1, 0, 0, 1));
    // One Button: the instance's fields went onto the template's component.
    EXPECT_EQ(open->GetComponentsInChildren<engine::ui::Button>().size(), 1u);
    // Runs both operations of "Panel.Click(); Panel.Toggle(false)": the first raises clicks to 1,
    // the second logs "closed". Invoke is called directly, so the inactive popup does not stand in
    // the way.
    open->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_EQ(panel->clicks, 1);
    engine::GameObject* unnamed = scene.Find("Button");  // a template's own name when the instance has none
    ASSERT_NE(unnamed, nullptr);
    // This instance gives no label, so the parameter's default "?" shows up in the text.
    EXPECT_EQ(unnamed->transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>()->text, "?");
    unnamed->GetComponent<engine::ui::Button>()->onClick.Invoke();
    auto* slider = scene.Find("Size")->GetComponent<engine::ui::Slider>();
    // Moves the slider from 3 to 5, inside its range of 1 to 7, which fires onValueChanged and so
    // Panel.Size.
    slider->SetValue(5);
    // The whole list is compared, so it also proves that setting value="3" while loading logged no
    // "size 3". "Stone Bricks" shows that an argument may hold a space without quotes.
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"closed", "Stone Bricks", "size 5"}));

    engine::GameObject* glass = scene.Find("Glass");
    EXPECT_EQ(glass->tag, "Showcase");
    EXPECT_EQ(scene.Find("Inherits")->layer, engine::Layers::Blocks);
    EXPECT_EQ(glass->transform().localPosition, engine::Vector3(0, 1, 2));
    // Compared with a tolerance because the angle is read back from a rotation and may not return
    // as exactly 90.
    EXPECT_NEAR(glass->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(glass->GetComponent<engine::MeshFilter>()->mesh->name, "Quad 2.000000");
    const auto& materials = glass->GetComponent<engine::MeshRenderer>()->materials;
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0], materials[1]);  // one resource, shared
    EXPECT_TRUE(materials[0]->transparent);
    EXPECT_EQ(materials[0]->renderQueue, 3000);
    // The last two digits of "#dbf2ff12" are the alpha: 0x12 is 18, and 18 / 255 is about 0.07.
    EXPECT_NEAR(materials[0]->color.w, 0x12 / 255.0f, 1e-6f);
    EXPECT_FALSE(glass->GetComponent<engine::MeshRenderer>()->castShadows);
}

// One faulty scene: its text, the line, counted from 1, on which the error must be reported, and a
// piece of the message that must appear in it.
struct Broken {
    const char* text;
    int line;
    const char* says;
};

TEST(SceneFile, ABrokenFileFailsWithItsFileLineAndWhatIsWrong) {
    const Broken cases[] = {
        {"<scene>\n<object name='A'>\n</scene>", 3, "not well-formed XML"},
        {"<scenery/>", 1, "root element must be <scene>"},
        {"<scene>\n<thing/>\n</scene>", 2, "unknown element <thing>"},
        {"<scene>\n<object name='A' colour='red'/>\n</scene>", 2, "no attribute \"colour\""},
        {"<scene>\n<object name='A' layer='Clouds'/>\n</scene>", 2, "no layer \"Clouds\""},
        {"<scene>\n<object name='A' active='yes'/>\n</scene>", 2, "neither true nor false"},
        {"<scene>\n<object name='A'>\n  <component type='Wobble'/>\n</object>\n</scene>", 3,
         "unknown component type \"Wobble\""},
        {"<scene>\n<object name='A'>\n\n  <component type='Text' size='3'/></object></scene>", 4,
         "Text has no field \"size\""},
        {"<scene><object name='A'>\n<component type='Text' fontSize='big'/></object></scene>", 2,
         "\"fontSize\": \"big\" is not a whole number"},
        {"<scene><object name='A'>\n<component type='Text' alignment='Middle'/></object></scene>", 2,
         "\"Middle\" is none of UpperLeft"},
        {"<scene><object name='A'>\n<component type='Panel' title='@Nobody'/></object></scene>", 2,
         "no object \"Nobody\""},
        {"<scene><object name='A'>\n<component type='Panel' title='@A'/></object></scene>", 2,
         "has no component of the needed type"},
        {"<scene><object name='A'>\n<component type='Panel' title='A'/></object></scene>", 2,
         "a reference is written \"@Name\""},
        {"<scene><object name='A'>\n<component type='Button' onClick='Panel.Click()'/></object></scene>", 2,
         "no Panel in the scene"},
        {"<scene><object name='P'><component type='Panel'/></object><object name='A'>\n"
         "<component type='Button' onClick='Panel.Jump()'/></object></scene>",
         2, "Panel has no operation \"Jump\""},
        {"<scene><object name='P'><component type='Panel'/></object><object name='A'>\n"
         "<component type='Button' onClick='Panel.Click(3)'/></object></scene>",
         2, "takes no argument"},
        {"<scene><object name='P'><component type='Panel'/></object><object name='A'>\n"
         "<component type='Button' onClick='Panel.Toggle(maybe)'/></object></scene>",
         2, "\"maybe\" is neither true nor false"},
        {"<scene><object name='P'><component type='Panel'/></object><object name='A'>\n"
         "<component type='Button' onClick='Panel.Size()'/></object></scene>",
         2, "needs the control it is bound to"},
        {"<scene><object name='A'>\n<component type='Button' onClick='Click'/></object></scene>", 2,
         "expected \"Controller.Operation(argument)\""},
        {"<scene>\n<object name='A' template='Nope'/></scene>", 2, "no template \"Nope\""},
        {"<scene>\n<use templates='Missing.xml'/></scene>", 2,
         "cannot read the templates \"Scenes/Missing.xml\""},
        {"<scene><use templates='Templates/Controls.xml'/>\n<object name='A' template='Labelled'/></scene>",
         2, "the template \"Labelled\" needs \"colour\""},
        {"<scene><use templates='Templates/Controls.xml'/>\n<object template='Labelled' colour='1 1 1' "
         "size='3'/></scene>",
         2, "has no parameter \"size\""},
        {"<scene><object name='A'>\n<component type='MeshFilter' mesh='#Nope'/></object></scene>", 2,
         "no mesh \"Nope\""},
        {"<scene><resources>\n<mesh id='M' generator='Sphere'/></resources></scene>", 2,
         "no mesh generator \"Sphere\""},
        {"<scene><resources>\n<mesh id='M' generator='Quad'/></resources></scene>", 2, "missing \"size\""},
        {"<scene><object name='A'>\n<rect size='1'/></object></scene>", 2, "wants 2 numbers"},
        {"<scene><object name='A'>\n<component type='Image' color='#12345'/></object></scene>", 2, "#rrggbb"},
        {"<scene><object name='A'>\n<transform spin='1'/></object></scene>", 2,
         "<transform> has no attribute"},
    };
    // Each case gets a new fixture and scene, so whatever a failed load leaves behind can't affect
    // the next one.
    for (const Broken& c : cases) {
        Fixture f;
        f.files["Scenes/Templates/Controls.xml"] = kTemplates;
        engine::Scene scene;
        try {
            engine::SceneFile::LoadText(scene, c.text, "Scenes/Bad.xml", f.options);
            // Reached only if the load did not throw. ADD_FAILURE records the failure without
            // throwing, so the loop goes on to the remaining cases.
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const SceneFileError& e) {
            // The scene is named even in the cases that use a template, because there the mistake
            // is in the instance and not in the template's text.
            EXPECT_EQ(e.file(), "Scenes/Bad.xml") << c.text;
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            // rfind with position 0 can match only at the start, so this demands that the message
            // begin with, for example, "Scenes/Bad.xml:3: ".
            EXPECT_EQ(std::string(e.what()).rfind("Scenes/Bad.xml:" + std::to_string(c.line) + ": ", 0), 0u)
                << e.what();
        }
    }
}

TEST(SceneFile, AnErrorInsideATemplateNamesTheTemplateFile) {
    Fixture f;
    f.files["Scenes/T.xml"] =
        "<templates>\n<template name='X'><object>\n<component type='Text' fontSize='$size'/></object>"
        "<param name='size'/></template></templates>";
    engine::Scene scene;
    try {
        engine::SceneFile::LoadText(
            scene, "<scene><use templates='T.xml'/><object template='X' size='huge'/></scene>",
            "Scenes/S.xml", f.options);
        ADD_FAILURE();
    } catch (const SceneFileError& e) {
        EXPECT_EQ(e.file(), "Scenes/T.xml");
        EXPECT_EQ(e.line(), 3);
    }
}

TEST(SceneFile, TemplatesThatUseThemselvesAreRefused) {
    // Directly, and through ever longer paths to the same file (a folder linked into itself).
    for (const std::string use : {"T.xml", "again/T.xml"}) {
        // Names the path in a failure message, since both rounds run the same checks.
        SCOPED_TRACE(use);
        Fixture f;
        // Gives the same text for whatever path is asked, so the chain of <use> elements has no
        // end. With "again/T.xml" the path grows at each step, and a check for a path seen before
        // would not stop it; the expected message is about depth.
        f.options.read = [use](const std::string&) {
            return "<templates>\n<use templates='" + use + "'/></templates>";
        };
        engine::Scene scene;
        try {
            engine::SceneFile::LoadText(scene, "<scene><use templates='T.xml'/></scene>", "Scenes/S.xml",
                                        f.options);
            ADD_FAILURE();
        } catch (const SceneFileError& e) {
            EXPECT_EQ(e.line(), 2);
            EXPECT_NE(std::string(e.what()).find("too deeply"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
