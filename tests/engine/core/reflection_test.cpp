/*
 * Exercises reflection and the features that rest on it: fields set through generic values,
 * operations called by name, components created from a registry, copies of object trees, and
 * look-ups. Gadget has fields and operations of varied types and logs its calls as text, so a test
 * can see what an argument was converted to. Recorder instead writes its hooks into a list owned
 * by the test. That list is declared before the stage, because hooks can still run while the stage
 * is being torn down.
 */
#include <gmock/gmock.h>

#include "engine/reflect/message.h"
#include "engine/testing/stage.h"
#include "recorder.h"

namespace {

using engine::testing::Stage;
using firebell_test::Recorder;
using ::testing::ElementsAre;

enum class Mode { Off, On, Blink };

class Gadget : public engine::Behaviour {
    FIREBELL_TYPE(Gadget)
  public:
    int count = 0;
    float speed = 1.5f;
    Mode mode = Mode::Off;
    std::vector<engine::Ref<engine::GameObject>> parts;
    engine::Ref<Recorder> recorder;
    std::vector<std::string> calls;

    void reset() { calls.push_back("reset"); }
    void add(int n) { calls.push_back("add " + std::to_string(n)); }
    // std::to_string prints a float with six decimals, so an argument of 2 is logged as "scale
    // 2.000000".
    void scale(float f) { calls.push_back("scale " + std::to_string(f)); }
    void say(const std::string& s) { calls.push_back("say " + s); }
    void grab(engine::GameObject& o) { calls.push_back("grab " + o.name()); }
    // Mixes a string, a number and an object reference, so arguments converted in the wrong order
    // or to the wrong type would show in the logged text.
    void aim(const std::string& at, int times, engine::GameObject& with) {
        calls.push_back("aim " + at + " " + std::to_string(times) + " " + with.name());
    }
};
void Gadget::describe(engine::Describe<Gadget>& d) {
    d.field("count", &Gadget::count);
    d.field("speed", &Gadget::speed);
    // The numbers must match the enumerators' values, because the field is written by number:
    // setting 2 has to give Mode::Blink.
    d.field("mode", &Gadget::mode, {{"Off", 0}, {"On", 1}, {"Blink", 2}});
    d.field("parts", &Gadget::parts);
    d.field("recorder", &Gadget::recorder);
    d.op("reset", &Gadget::reset);
    d.op("add", &Gadget::add);
    d.op("scale", &Gadget::scale);
    d.op("say", &Gadget::say);
    d.op("grab", &Gadget::grab);
    d.op("aim", &Gadget::aim);
}
FIREBELL_COMPONENT(Gadget)

TEST(Reflection, FieldsReadAndWriteThroughValues) {
    Stage stage;
    auto& o = stage.create("G");
    auto& g = o.addComponent<Gadget>();
    const auto& info = g.typeInfo();
    EXPECT_EQ(info.name, "Gadget");
    ASSERT_NE(info.field("speed"), nullptr);
    EXPECT_EQ(info.field("mode")->kind, engine::FieldKind::Enum);
    EXPECT_TRUE(info.field("parts")->array);
    // The field knows which component class it refers to; pickComponent and the class check
    // further down depend on that.
    EXPECT_EQ(&info.field("recorder")->componentType(), &Recorder::staticType());

    EXPECT_TRUE(info.field("speed")->set(g, engine::Value(3)));  // ints widen to floats
    EXPECT_FLOAT_EQ(g.speed, 3.0f);
    // Text does not convert to an int, and set reports this by returning false.
    EXPECT_FALSE(info.field("count")->set(g, engine::Value(std::string("x"))));
    EXPECT_TRUE(info.field("mode")->set(g, engine::Value(2)));
    EXPECT_EQ(g.mode, Mode::Blink);

    auto& part = stage.create("Part");
    // The empty second value is kept as an empty reference instead of being dropped, so two values
    // give two parts and the positions still match.
    EXPECT_TRUE(info.field("parts")->set(
        g, engine::Value(engine::ValueList{engine::Value(&part), engine::Value()})));
    ASSERT_EQ(g.parts.size(), 2u);
    EXPECT_EQ(g.parts[0].get(), &part);
    EXPECT_FALSE(g.parts[1]);

    auto& r = part.addComponent<Recorder>();
    // Given an object, the field picks the component on it that has the field's own type, here the
    // Recorder just added.
    EXPECT_EQ(info.field("recorder")->pickComponent(part), &r);
    // The cast hides the concrete class from the compiler, so the mismatch between a Gadget and a
    // Recorder reference has to be found at run time.
    EXPECT_FALSE(info.field("recorder")->set(g, engine::Value(static_cast<engine::Behaviour*>(&g))))
        << "a component of the wrong class does not fit";
}

TEST(Reflection, OperationsByNameConvertTheirArgument) {
    Stage stage;
    auto& o = stage.create("G");
    auto& g = o.addComponent<Gadget>();
    auto& other = stage.create("Other");
    EXPECT_EQ(engine::sendMessage(o, "reset"), 1);
    // A float given to an int parameter is rounded, not cut off: 2.6 arrives as 3, where
    // truncation would log "add 2".
    EXPECT_EQ(engine::sendMessage(o, "add", engine::Value(2.6f)), 1);
    EXPECT_EQ(engine::sendMessage(o, "scale", engine::Value(2)), 1);
    EXPECT_EQ(engine::sendMessage(o, "say", engine::Value("hi")), 1);
    EXPECT_EQ(engine::sendMessage(o, "grab", engine::Value(&other)), 1);
    EXPECT_EQ(engine::sendMessage(o, "nobody"), 0) << "no receiver is not an error";
    // The result of sendMessage counts the receivers; this list shows what they received, with one
    // entry for each delivered call and none for "nobody".
    EXPECT_THAT(g.calls, ElementsAre("reset", "add 3", "scale 2.000000", "say hi", "grab Other"));
    EXPECT_TRUE(stage.log().empty());
}

TEST(Reflection, OperationsOfSeveralArgumentsTakeAListConvertedInOrder) {
    Stage stage;
    auto& o = stage.create("G");
    auto& g = o.addComponent<Gadget>();
    auto& hose = stage.create("Hose");
    const engine::OpInfo* aim = g.typeInfo().op("aim");
    ASSERT_NE(aim, nullptr);
    // The single-argument kind stays None for an operation of three arguments, so callers have to
    // read args to learn what aim takes.
    EXPECT_EQ(aim->arg, engine::ArgKind::None) << "not a one-argument operation";
    EXPECT_THAT(aim->args, ElementsAre(engine::ArgKind::String, engine::ArgKind::Int,
                                       engine::ArgKind::Object));
    EXPECT_THAT(g.typeInfo().op("add")->args, ElementsAre(engine::ArgKind::Int));

    // Each element is converted by the parameter in its place, with the same rounding as a single
    // argument: 2.6 becomes 3.
    o.sendMessage("aim", engine::ValueList{"Fire1", 2.6f, &hose});
    // The object the reference needs is missing: the call is skipped, as for one argument.
    o.sendMessage("aim", engine::ValueList{"Fire1", 1});
    // A plain value is no argument list for three parameters, so this call is skipped too and the
    // log keeps its one entry.
    o.sendMessage("aim", engine::Value(7));
    EXPECT_THAT(g.calls, ElementsAre("aim Fire1 3 Hose"));
}

TEST(Reflection, MessagesReachEveryComponentWithTheOperation) {
    std::vector<std::string> journal;  // outlives the stage
    Stage stage;
    auto& o = stage.create("Both");
    auto& a = o.addComponent<Recorder>();
    auto& b = o.addComponent<Recorder>();
    a.journal = b.journal = &journal;
    a.label = "a";
    b.label = "b";
    // Disabling b shows that messages go to disabled components as well, unlike the per-frame
    // hooks.
    b.setEnabled(false);
    // Drops what the hooks have written so far, so only the two pings are compared.
    journal.clear();
    o.sendMessage("ping");
    EXPECT_THAT(journal, ElementsAre("a.ping", "b.ping"));
}

TEST(Reflection, RegistryCreatesComponentsByTypeName) {
    Stage stage;
    engine::Registry reg;
    reg.add<Gadget>();
    const engine::TypeInfo* t = reg.type("Gadget");
    ASSERT_NE(t, nullptr);
    auto& o = stage.create("G");
    // create also attaches the new component to the object, which is why getComponent finds the
    // same instance.
    engine::Behaviour& c = t->create(o);
    EXPECT_EQ(o.getComponent<Gadget>(), &c);
    EXPECT_EQ(reg.type("Nope"), nullptr);
}

TEST(Instantiate, CopiesRepointInternalReferencesAndKeepOutsideOnes) {
    Stage stage;
    auto& outside = stage.create("Outside");
    auto& original = stage.create("Ball");
    auto& core = original.createChild("Core");
    auto& rec = core.addComponent<Recorder>();
    auto& g = original.addComponent<Gadget>();
    g.count = 7;
    // One reference points inside the tree being copied and one outside it, so both rules are
    // checked on the same list: the first must move to the copy's Core, the second must stay.
    g.parts = {engine::Ref<engine::GameObject>(core), engine::Ref<engine::GameObject>(outside)};
    g.recorder = rec;
    // Points from a child up to the root, so the copy must resolve references against the whole
    // new tree and not just against what lies below the component.
    rec.buddy = original;
    original.transform().setPosition({1, 2, 3});

    // The pose passed in replaces the original's (1, 2, 3). The quaternion takes w first, so (1,
    // 0, 0, 0) means no rotation.
    auto& copy = stage.runtime().instantiate(original, {5, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    auto* cg = copy.getComponent<Gadget>();
    ASSERT_NE(cg, nullptr);
    EXPECT_EQ(cg->count, 7);
    auto* copyCore = copy.transform().find("Core");
    ASSERT_NE(copyCore, nullptr);
    EXPECT_EQ(cg->parts[0].get(), &copyCore->gameObject());
    EXPECT_EQ(cg->parts[1].get(), &outside);
    EXPECT_EQ(cg->recorder.get(), copyCore->gameObject().getComponent<Recorder>());
    EXPECT_EQ(copyCore->gameObject().getComponent<Recorder>()->buddy.get(), &copy);
    EXPECT_EQ(copy.transform().position(), engine::Vector3(5, 0, 0));
    // Original and copy are both counted.
    EXPECT_EQ(stage.runtime().findObjectsOfType<Gadget>().size(), 2u);
}

TEST(Instantiate, TemplatesNeverRunButTheirCopiesDo) {
    std::vector<std::string> journal;  // outlives the stage
    Stage stage;
    stage.setFrameTime(0.01);  // one physics step every other frame
    auto proto = std::make_unique<engine::GameObject>("Shot");
    auto& r = proto->addComponent<Recorder>();
    r.journal = &journal;
    auto& tmpl = stage.runtime().scene().addTemplate("Shot", std::move(proto));
    stage.frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(tmpl.activeInHierarchy());
    EXPECT_EQ(stage.find("Shot"), nullptr);

    auto& copy = stage.runtime().instantiate(tmpl);
    // The pointer is set only after instantiate has returned, so awake and onEnable are missing
    // from the expected list. fixedUpdate is missing because this third frame of 0.01 s has no
    // physics step.
    copy.getComponent<Recorder>()->journal = &journal;
    stage.frames(1);
    EXPECT_THAT(journal, ElementsAre("R.start", "R.update", "R.lateUpdate", "R.onGUI"));
}

TEST(Lookups, ByNameTagAndType) {
    Stage stage;
    auto& a = stage.create("Player");
    a.setTag("Player");
    auto& hidden = stage.create("Ghost");
    hidden.setTag("Player");
    // The ghost carries the same tag but is inactive, so the tag search must return one object,
    // not two.
    hidden.setActive(false);
    auto& child = a.createChild("Hand");
    auto& r = child.addComponent<Recorder>();
    EXPECT_EQ(stage.runtime().findWithTag("Player"), &a);
    EXPECT_EQ(stage.runtime().findGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(stage.runtime().findObjectOfType<Recorder>(), &r);
    EXPECT_EQ(a.getComponentInChildren<Recorder>(), &r);
    EXPECT_EQ(child.getComponentInParent<Recorder>(), &r);
    EXPECT_EQ(a.getComponent<Recorder>(), nullptr);
    // With its object inactive, the component is skipped by searches unless the caller passes true
    // to include inactive ones.
    child.setActive(false);
    EXPECT_EQ(a.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(a.getComponentInChildren<Recorder>(true), &r);
    EXPECT_EQ(stage.runtime().findObjectOfType<Recorder>(), nullptr);
}

}  // namespace
