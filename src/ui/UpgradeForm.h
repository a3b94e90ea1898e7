#pragma once

#include "engine/core/Ref.h"
#include "kernel/scroll/VerticalScrollList.h"
#include "ui/SafeAreaPlacement.h"
#include "ui/UIUpgradeForm.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn {
class BuildInteractiveScript;
}

namespace Game {

class MoneyLabelDecorate;

// The upgrade shop's screen: the player's gold at the top and a scrolled list with one row
// per upgrade type on offer. It closes with its button, or by itself when the player walks
// out of the zone of the shop that opened it (the shop is the form's user data).
class UpgradeForm : public Engine::ComponentT<UpgradeForm, UIUpgradeForm> {
public:
    // Where the list is below the form.
    static constexpr const char* PATH_LIST = "Panel/ScrollList";

    UpgradeForm();
    // A copy starts without decorator, list or shop.
    UpgradeForm(const UpgradeForm& other);
    ~UpgradeForm() override;

    void OnInit(const void* userData) override;
    void OnOpen(const void* userData) override;
    void OnClose(bool isShutdown, const void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDestroy() override;

    // The list's row callback: the row shows the upgrade type it was given.
    void ListOnOnRenderItem(Kernel::ScrollListItem* item, const Kernel::Payload& data, bool isfresh);

    // The upgrade types offered, in list order.
    static const std::vector<int32_t>& OfferedTypes();

    Kernel::VerticalScrollList* GetList() const { return list.Get(); }
    MoneyLabelDecorate* GetGoldDecorate() const { return goldDecorate.get(); }

private:
    // The shop the form was opened for, while it is still part of the loaded world.
    const Quarn::BuildInteractiveScript* FindShop() const;

    Engine::Ref<Kernel::VerticalScrollList> list;
    std::vector<Kernel::Payload> dataSource;
    std::unique_ptr<MoneyLabelDecorate> goldDecorate;
    int m_CloseListener = 0;
    const void* m_Shop = nullptr; // the opening shop, compared only, read through FindShop
    SafeAreaWidgets m_SafeArea;   // the gold counter at the top
};

} // namespace Game
