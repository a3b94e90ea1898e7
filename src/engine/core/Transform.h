#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// A transform owns the objects of its children; children keep their order.
// The world matrix is cached and recomputed when read after a change (dirty flag).
class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    std::unique_ptr<Component> Clone() const override;
    bool WantsFrameCalls() const override { return false; }
    // True for a UI element's rectangle (RectTransform).
    virtual bool IsRect() const { return false; }

    // --- hierarchy
    Transform* GetParent() const { return m_Parent; }
    // Moves this object under `parent` (null: to the root of its scene). With
    // `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t GetChildCount() const { return m_Children.size(); }
    // Room for `count` children: attaching up to that many later allocates nothing.
    void ReserveChildren(size_t count) { m_Children.reserve(count); }
    Transform* GetChild(size_t index) const;
    // Direct child by name, or a path of names separated by '/'; null when missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* GetRoot();
    bool IsChildOf(const Transform* ancestor) const;

    // --- local space
    const Vector3& GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 GetLocalEulerAngles() const { return Math::QuaternionToEuler(m_LocalRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::EulerToQuaternion(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // --- world space
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& p);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 GetEulerAngles() const { return Math::QuaternionToEuler(GetRotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::EulerToQuaternion(degrees)); }
    Vector3 GetLossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 GetForward() const { return GetRotation() * Math::FORWARD; }
    void SetForward(const Vector3& forward) { SetRotation(Math::LookRotation(forward)); }
    Vector3 GetRight() const { return GetRotation() * Math::RIGHT; }
    Vector3 GetUp() const { return GetRotation() * Math::UP; }

    const Matrix4& GetLocalToWorldMatrix() const;
    Matrix4 GetWorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return GetRotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;

    // Turns by Euler angles in degrees, in local space (default) or world space.
    void Rotate(const Vector3& degrees, bool worldSpace = false);
    void Translate(const Vector3& delta) { SetPosition(GetPosition() + delta); }
    void LookAt(const Vector3& target, const Vector3& up = Math::UP);

    // Bumped on every change of this transform or an ancestor; renderers compare it.
    uint64_t GetChangeStamp() const { return m_Stamp; }

protected:
    // Called when this transform or an ancestor moved; overrides must call the base.
    virtual void MarkWorldDirty();

private:
    friend class GameObject;
    friend class Scene;

    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

    Transform* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;

    Vector3 m_LocalPosition{0, 0, 0};
    Quaternion m_LocalRotation = Math::Identity();
    Vector3 m_LocalScale{1, 1, 1};

    mutable Matrix4 m_LocalToWorld{1.0f};
    mutable Quaternion m_WorldRotation = Math::Identity();
    mutable bool m_WorldDirty = true;
    mutable bool m_RotationDirty = true;
    mutable uint64_t m_Stamp = 1;
};

} // namespace Engine
