/*
 * Builds a debug interface over the running game, made anew each frame. Window events go through
 * handle, which toggles visibility and tells the caller what to keep from the game; draw then lays
 * out the widgets from live engine state and renders them. The tree stores the clicked object in
 * selected_, and the inspector, drawn after it in the same frame, reads it back, so a click shows
 * its result at once. Widgets work on local copies and write back through setters when a value
 * changes. The ImGui context and both backends live as long as the overlay object.
 */
#include "engine/window/overlay.h"

#include <algorithm>
#include <string>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/core/object.h"
#include "engine/reflect/type_info.h"
#include "engine/window/field_edit.h"
#include "engine/window/gl.h"

namespace engine::window {

namespace {

// The log pane shows at most this many of the newest lines, which bounds the text laid out each
// frame.
constexpr size_t kLogLines = 200;

/// One field as a widget; an edit goes into the component through the field's own setter.
void fieldWidget(Behaviour& component, const FieldInfo& field) {
    // The value is read afresh each frame. as<T>() is tested as a pointer, so each editable case
    // has a default to show when it yields null. A widget returns true only in a frame where the
    // user changed it, so an untouched field is not written.
    const Value value = field.get(component);
    const char* name = field.name.c_str();
    // Tested before the kind, so a list never reaches the single-value widgets below.
    if (field.array) {
        ImGui::TextDisabled("%s: a list", name);
        return;
    }
    switch (field.kind) {
        case FieldKind::Bool:
            if (bool v = value.as<bool>() && *value.as<bool>(); ImGui::Checkbox(name, &v))
                editField(component, field, v);
            return;
        case FieldKind::Int:
        case FieldKind::Enum:
            if (int v = value.as<int>() ? *value.as<int>() : 0; ImGui::InputInt(name, &v))
                editField(component, field, v);
            return;
        case FieldKind::Float:
            if (float v = value.as<float>() ? *value.as<float>() : 0;
                ImGui::DragFloat(name, &v, 0.05f))
                editField(component, field, v);
            return;
        case FieldKind::String:
            if (std::string v = value.as<std::string>() ? *value.as<std::string>() : "";
                ImGui::InputText(name, &v))
                editField(component, field, v);
            return;
        case FieldKind::Vector:
            // DragFloat3 writes three floats starting at &v.x, so it relies on x, y and z lying
            // side by side.
            if (Vector3 v = value.as<Vector3>() ? *value.as<Vector3>() : Vector3(0);
                ImGui::DragFloat3(name, &v.x, 0.05f))
                editField(component, field, v);
            return;
        case FieldKind::Color:
            if (Color c = value.as<Color>() ? *value.as<Color>() : Color{};
                ImGui::ColorEdit4(name, &c.r))
                editField(component, field, c);
            return;
        case FieldKind::Object: {
            GameObject* const* o = value.as<GameObject*>();
            ImGui::TextDisabled("%s: %s", name, o && *o ? (*o)->path().c_str() : "none");
            return;
        }
        default:
            ImGui::TextDisabled("%s", name);
    }
}

}  // namespace

// The context comes first because both backends keep their state in it. The GLSL line has to suit
// glContext: ES 3.0 when es is set, desktop 3.3 otherwise.
DevOverlay::DevOverlay(SDL_Window* window, void* glContext, bool es) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no layout file in the player's folder
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init(es ? "#version 300 es" : "#version 330 core");
}

// Teardown runs in reverse. The renderer backend deletes its GL objects here, so the GL context
// must still be alive and current.
DevOverlay::~DevOverlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevOverlay::handle(const SDL_Event& e) {
    // Key repeats are excluded, so holding F1 toggles once instead of flickering.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
        visible_ = !visible_;
        return true;
    }
    if (!visible_) return false;
    // ImGui gets the event before the capture flags are read. NewFrame computes those flags, so
    // they reflect the last drawn frame.
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        // Other events, such as window changes, reach ImGui but still go on to the game.
        default:
            return false;
    }
}

void DevOverlay::objectTree(Runtime& runtime) {
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({300, 420}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Objects");
    ImGui::Text("%s", runtime.scene().name().c_str());
    // Recursion over the hierarchy; inactive objects are shown greyed.
    struct Walk {
        DevOverlay& self;
        void operator()(GameObject& o) {
            // OpenOnArrow leaves a click on the name free for selecting without unfolding the
            // node.
            ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow;
            if (o.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
            if (self.selected_.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
            if (!o.activeInHierarchy())
                ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
            // The object's address serves as the node's ID, so siblings with equal names open and
            // close independently.
            const bool open =
                ImGui::TreeNodeEx(static_cast<void*>(&o), flags, "%s", o.name().c_str());
            if (!o.activeInHierarchy()) ImGui::PopStyleColor();
            if (ImGui::IsItemClicked()) self.selected_ = Ref<GameObject>(&o);
            // A leaf also reports open and pushes a level, so it runs on to TreePop with no
            // children to visit. A closed node pushed nothing and must not pop.
            if (!open) return;
            for (const auto& child : o.children())
                if (!child->destroying()) (*this)(*child);
            ImGui::TreePop();
        }
    } walk{*this};
    for (Scene* scene : {&runtime.scene(), &runtime.keptScene()})
        for (const auto& root : scene->roots())
            if (!root->destroying()) walk(*root);
    ImGui::End();
}

void DevOverlay::inspector() {
    ImGui::SetNextWindowPos({320, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({380, 420}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Inspector");
    GameObject* o = selected_.get();
    // Null covers the time before a selection is made. End pairs with Begin on this early path
    // too.
    if (!o) {
        ImGui::TextDisabled("Select an object in the tree.");
        ImGui::End();
        return;
    }
    ImGui::Text("%s", o->path().c_str());
    if (bool active = o->activeSelf(); ImGui::Checkbox("active", &active)) o->setActive(active);
    Transform& t = o->transform();
    if (Vector3 p = t.localPosition(); ImGui::DragFloat3("position", &p.x, 0.05f))
        t.setLocalPosition(p);
    if (Vector3 s = t.localScale(); ImGui::DragFloat3("scale", &s.x, 0.01f)) t.setLocalScale(s);
    int index = 0;
    for (const auto& c : o->components()) {
        if (c->destroying()) continue;
        const TypeInfo& type = c->typeInfo();
        // The pushed ID keeps widgets apart when components share a label, as they do with
        // "enabled".
        ImGui::PushID(index++);
        if (ImGui::CollapsingHeader(type.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            if (bool on = c->enabled(); ImGui::Checkbox("enabled", &on)) c->setEnabled(on);
            for (const FieldInfo& f : type.fields)
                fieldWidget(*c, f);
        }
        ImGui::PopID();
    }
    ImGui::End();
}

void DevOverlay::draw(Runtime& runtime, double gameMs, double drawMs) {
    // Leaving before NewFrame means no ImGui frame is begun without being rendered.
    if (!visible_) return;
    // The backends go first: they supply the display size, time and mouse state that
    // ImGui::NewFrame uses.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    objectTree(runtime);
    inspector();

    ImGui::SetNextWindowPos({10, 440}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({690, 200}, ImGuiCond_FirstUseEver);
    ImGui::Begin("Log");
    ImGui::Text("frame %llu: game %.3f ms, drawing %.3f ms",
                static_cast<unsigned long long>(runtime.time().frameCount), gameMs, drawMs);
    // The game step's share by phase, so a slow frame shows where it went.
    const FrameTimes& phases = runtime.frameTimes();
    for (int i = 0; i < FrameTimes::kSteps; ++i) {
        // Puts five phases on a row: SameLine is skipped at 0, 5, 10 and so on, which starts a new
        // line.
        if (i % 5) ImGui::SameLine();
        ImGui::Text("%s %.3f", FrameTimes::kNames[static_cast<size_t>(i)],
                    phases.seconds[static_cast<size_t>(i)] * 1000);
    }
    ImGui::Separator();
    ImGui::BeginChild("lines");
    const auto& lines = runtime.log().lines();
    // With 450 lines the loop starts at 250. The size is compared before subtracting because the
    // unsigned difference would wrap for a short log.
    for (size_t i = lines.size() > kLogLines ? lines.size() - kLogLines : 0; i < lines.size(); ++i)
        ImGui::TextUnformatted(lines[i].c_str());
    // Follows new lines only while the view is already at the bottom, so scrolling up to read
    // stays put.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    ImGui::End();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // The backend probes desktop-only state on an ES context; those refusals are not the game's.
    glErrors();
}

}  // namespace engine::window
