#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyStamp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>

namespace Engine {

namespace {
uint64_t NextStamp() {
    static uint64_t stamp = 1;
    return ++stamp;
}

// Bit for bit, so that a value set again as it was (animations holding a pose, objects told
// to stay) leaves the world matrices and the change stamps be, while -0 and 0 still differ.
using Math::SameBits;
} // namespace

// Only the local values and the Component part are copied. Parent, children and world caches are
// not, so a copy starts outside the hierarchy.
Transform::Transform(const Transform& other)
    : Component(other), m_LocalPosition(other.m_LocalPosition), m_LocalRotation(other.m_LocalRotation),
      m_LocalScale(other.m_LocalScale) {}

Transform::~Transform() {
    // Children die with their parent. Clear explicitly so that each child's destructor still
    // sees this transform alive.
    while (!m_Children.empty()) {
        m_Children.pop_back();
    }
}

std::unique_ptr<Component> Transform::Clone() const {
    return std::make_unique<Transform>(*this);
}

Transform* Transform::GetChild(size_t index) const {
    return index < m_Children.size() ? m_Children[index]->GetTransform() : nullptr;
}

// Walks down one name at a time: "a/b" takes the first child called "a", then its first child "b".
// It doesn't go back to try a second "a". An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->m_Children) {
            if (child->GetName() == name) {
                next = child->GetTransform();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    if (m_Parent) {
        const auto& siblings = m_Parent->m_Children;
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == GetGameObject()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    Scene* scene = GetGameObject()->GetScene();
    // Without a parent the siblings are the scene's roots.
    return scene ? scene->IndexOfRoot(GetGameObject()) : -1;
}

void Transform::SetSiblingIndex(int index) {
    BumpStamps();
    GameObject* self = GetGameObject();
    if (m_Parent) {
        Transform* parent = m_Parent;
        auto owned = parent->DetachChild(self);
        parent->AdoptChild(std::move(owned), index);
        m_Parent = parent;
        return;
    }
    if (Scene* scene = self->GetScene()) {
        auto owned = scene->DetachRoot(self);
        scene->AdoptRoot(std::move(owned), index);
    }
}

void Transform::SetAsLastSibling() {
    // Past the end of any list, so the object is appended.
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Transform* Transform::GetRoot() {
    Transform* t = this;
    while (t->m_Parent) {
        t = t->m_Parent;
    }
    return t;
}

// A transform counts as its own child here; SetParent relies on that to refuse an object as its
// own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

// The caller gets ownership, or null when `child` is not a direct child. Dropping the result
// destroys the object.
std::unique_ptr<GameObject> Transform::DetachChild(GameObject* child) {
    auto it =
        std::find_if(m_Children.begin(), m_Children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == m_Children.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_Children.erase(it);
    owned->GetTransform()->m_Parent = nullptr;
    return owned;
}

void Transform::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->GetTransform()->m_Parent = this;
    // Only roots carry the scene pointer; a child belongs to a scene through its root.
    child->m_Scene = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= m_Children.size()) {
        m_Children.push_back(std::move(child));
    } else {
        m_Children.insert(m_Children.begin() + index, std::move(child));
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) {
        return;
    }
    BumpStamps();
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Can't parent '{}' under its own descendant '{}'", GetGameObject()->GetName(),
                   parent->GetGameObject()->GetName());
        return;
    }
    GameObject* self = GetGameObject();
    const Vector3 worldPos = GetPosition();
    const Quaternion worldRot = GetRotation();
    const Vector3 worldScale = GetLossyScale();
    Scene* scene = self->GetScene();

    std::unique_ptr<GameObject> owned =
        m_Parent ? m_Parent->DetachChild(self) : (scene ? scene->DetachRoot(self) : nullptr);
    if (!owned) {
        return;
    }
    if (parent) {
        parent->AdoptChild(std::move(owned));
    } else {
        Scene* target = scene ? scene : SceneManager::GetActiveScene();
        target->AdoptRoot(std::move(owned));
    }
    MarkWorldDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3(1);
        for (int i = 0; i < 3; ++i) {
            m_LocalScale[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : worldScale[i];
        }
        MarkWorldDirty();
    }
    self->RefreshHierarchyActive(parent ? parent->GetGameObject()->IsActiveInHierarchy() : true);
}

void Transform::SetLocalPosition(const Vector3& p) {
    if (SameBits(p, m_LocalPosition)) {
        return;
    }
    m_LocalPosition = p;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    const Quaternion r = glm::normalize(q);
    if (SameBits(r, m_LocalRotation)) {
        return;
    }
    m_LocalRotation = r;
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (SameBits(s, m_LocalScale)) {
        return;
    }
    m_LocalScale = s;
    MarkWorldDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetLocalPosition(p);
    SetLocalRotation(q);
}

const Matrix4& Transform::GetLocalToWorldMatrix() const {
    if (m_WorldDirty) {
        const Matrix4 local = Math::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        m_LocalToWorld = m_Parent ? m_Parent->GetLocalToWorldMatrix() * local : local;
        m_WorldDirty = false;
        // Worked out when asked for: most moving objects are only drawn.
        m_RotationDirty = true;
    }
    return m_LocalToWorld;
}

Matrix4 Transform::GetWorldToLocalMatrix() const {
    return glm::inverse(GetLocalToWorldMatrix());
}

Vector3 Transform::GetPosition() const {
    // The fourth column holds the translation.
    return Vector3(GetLocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(m_Parent ? Vector3(m_Parent->GetWorldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

Quaternion Transform::GetRotation() const {
    GetLocalToWorldMatrix();
    if (m_RotationDirty) {
        m_WorldRotation =
            m_Parent ? glm::normalize(m_Parent->GetRotation() * m_LocalRotation) : m_LocalRotation;
        m_RotationDirty = false;
    }
    return m_WorldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    const Quaternion r =
        m_Parent ? glm::normalize(glm::inverse(m_Parent->GetRotation()) * q) : glm::normalize(q);
    if (SameBits(r, m_LocalRotation)) {
        return;
    }
    m_LocalRotation = r;
    MarkWorldDirty();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Lengths of the matrix axes, so the results are never negative.
Vector3 Transform::GetLossyScale() const {
    const Matrix4& m = GetLocalToWorldMatrix();
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(GetLocalToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(GetWorldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    // Rotation only: a direction is not moved or scaled.
    return glm::inverse(GetRotation()) * d;
}

void Transform::Rotate(const Vector3& degrees, bool worldSpace) {
    const Quaternion delta = Math::EulerToQuaternion(degrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world's axes, on the right about the object's
        // own.
        SetRotation(delta * GetRotation());
    } else {
        SetLocalRotation(m_LocalRotation * delta);
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    const Vector3 dir = target - GetPosition();
    // A target at almost the same spot gives no direction, so the rotation stays.
    if (glm::length(dir) > 1e-6f) {
        SetRotation(Math::LookRotation(dir, up));
    }
}

void Transform::MarkWorldDirty() {
    // If we are dirty already, so is everything below us (reading a child cleans its parents).
    if (m_WorldDirty) {
        // The stamp is renewed even without a read in between, so each change to this transform
        // shows.
        m_Stamp = NextStamp();
        return;
    }
    m_WorldDirty = true;
    m_Stamp = NextStamp();
    for (const auto& child : m_Children) {
        // The recursion ends at children that are already dirty, so repeated moves without reads
        // cost little.
        child->GetTransform()->MarkWorldDirty();
    }
}

} // namespace Engine
