#pragma once

#include "engine/render/RenderBackend.h"

#include <vector>

namespace Engine {

// Inputs of the scene shader set per draw (each a vector; floats use x, pairs x and y).
enum class SceneUniform { AlphaClamp, Blended, DissolveColor, BoundsY, ReceiveShadows, Count };
// Inputs of the scene shader set per view: the camera, the light and the time.
enum class ViewUniform {
    ViewProjection,
    WorldToShadow,
    LightDir,
    LightColor,
    Ambient,
    ShadowStrength,
    Time,
    Count
};

// The few things a frame asks of the graphics API, each returning how many API calls it made.
// ViewEncoder decides what must be asked (what is already bound or set is not asked again);
// the GL backend's device makes the calls, the recording backend's device only answers with
// the count the GL one would give, so both report the same figures for the same frame.
class DrawDevice {
public:
    virtual ~DrawDevice() = default;

    // Packs the items' instances, in order, into the instance buffer.
    virtual int UploadInstances(const std::vector<DrawItem>& items) = 0;
    // The shadow map bound and cleared, its program in use with the view's light.
    virtual int BeginShadowPass(const ViewSetup& view) = 0;
    virtual int EndShadowPass() = 0;
    // The view's target bound and cleared; depth on, blending off.
    virtual int BeginView(const ViewSetup& view) = 0;
    // The program for a shader in use; `program` gets its index, -1 when it can't be used.
    virtual int UseProgram(const std::string& shaderName, int& program) = 0;
    // Of the view's camera, light and time, those in `which` (a bit per ViewUniform) for the
    // program in use; a program keeps the others from its last view.
    virtual int SetViewUniforms(const ViewSetup& view, uint32_t which) = 0;
    virtual int SetUniform(SceneUniform which, const Vector4& value) = 0;
    virtual int SetBlending(bool blending) = 0;
    // A texture on a unit (unit 1: the shadow map, `texture` ignored); null: plain white.
    virtual int BindTexture(int unit, const Texture* texture) = 0;
    // The mesh's vertex array bound (uploaded first when new or changed); sets mesh.backendHandle.
    // The shadow pass has a vertex array of its own per mesh, so that where each pass reads its
    // instances from stays put frame after frame.
    virtual int BindMesh(const Mesh& mesh, bool shadowPass) = 0;
    // The bound mesh reads its instances from `firstInstance` on.
    virtual int PointInstances(size_t firstInstance) = 0;
    virtual int DrawInstanced(const SubMesh& subMesh, int instances) = 0;
    virtual int EndView() = 0;

    // The UI pass: program, buffers and blending set up for the list.
    virtual int BeginUi(const UiDrawList& list, int width, int height) = 0;
    // A clip rectangle (width 0: none).
    virtual int SetUiClip(const glm::ivec4& clip) = 0;
    virtual int BindUiTexture(const Texture* texture) = 0;
    virtual int SetUiFlags(bool alphaOnly, bool grey) = 0;
    virtual int DrawUiCommand(const UiDrawCommand& command) = 0;
    virtual int EndUi() = 0;
};

} // namespace Engine
