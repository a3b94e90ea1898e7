#include "ui/UpgradeForm.h"

#include "data/user/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/buildings/BuildInteractiveScript.h"
#include "game/controller/GameBaseController.h"
#include "kernel/scroll/ScrollListItem.h"
#include "ui/LocalizedLabel.h"
#include "ui/MoneyLabelDecorate.h"
#include "ui/UI.h"
#include "ui/UpgradeListItem.h"
#include "ui/WidgetPath.h"

namespace Game {

namespace {

// Adding and removing both build their delegate here, so the two name the same object and method.
Kernel::BaseScrollList::RenderItemDelegate RenderListener(UpgradeForm* form) {
    return Kernel::BaseScrollList::RenderItemDelegate::Bind(form, &UpgradeForm::ListOnOnRenderItem);
}

} // namespace

UpgradeForm::UpgradeForm() = default;

UpgradeForm::UpgradeForm(const UpgradeForm& other) : Engine::ComponentT<UpgradeForm, UIUpgradeForm>(other) {}

// Defined here because the unique_ptr needs the complete MoneyLabelDecorate, which the header only
// declares.
UpgradeForm::~UpgradeForm() = default;

const std::vector<int32_t>& UpgradeForm::OfferedTypes() {
    // The digger's and the workers' upgrades; the sand generator's are not sold here.
    static const std::vector<int32_t> types = {1, 2, 3, 4, 5, 6, 7};
    return types;
}

void UpgradeForm::OnInit(const void* userData) {
    UIUpgradeForm::OnInit(userData);
    goldDecorate = std::make_unique<MoneyLabelDecorate>(GoldLabel.Get(), &Context().User().Gold);
    if (Engine::Button* close = CloseBtn.Get()) {
        m_CloseListener = close->onClick.AddListener([this] { Close(); });
    }
    m_SafeArea.Add(GoTopGroup.Get());
    m_SafeArea.Keep();
}

void UpgradeForm::OnOpen(const void* userData) {
    UIUpgradeForm::OnOpen(userData);
    LocalizeLabel(GetTransform(), "Panel/TitlePlate/Title", "Upgrade.Title");
    LocalizeLabel(GetTransform(), "Panel/Hint", "Upgrade.Hint");
    m_Shop = userData;
    list = FindWidget<Kernel::VerticalScrollList>(GetTransform(), PATH_LIST);
    dataSource.clear();
    for (int32_t type : OfferedTypes()) {
        dataSource.emplace_back(type);
    }
    if (Kernel::VerticalScrollList* l = list.Get()) {
        l->SetData(dataSource);
        l->AddRenderItemListener(RenderListener(this));
    }
}

void UpgradeForm::OnClose(bool isShutdown, const void* userData) {
    UIUpgradeForm::OnClose(isShutdown, userData);
    m_Shop = nullptr;
}

void UpgradeForm::ListOnOnRenderItem(Kernel::ScrollListItem* item, const Kernel::Payload& data,
                                     bool isfresh) {
    (void)isfresh;
    const int32_t* type = std::any_cast<int32_t>(&data);
    UpgradeListItem* row = item ? item->GetComponent<UpgradeListItem>() : nullptr;
    if (row && type) {
        row->SetContext(&Context());
        row->SetData(*type);
    }
}

const Quarn::BuildInteractiveScript* UpgradeForm::FindShop() const {
    const Quarn::GameBaseController* controller = Controller();
    if (!m_Shop || !controller) {
        return nullptr;
    }
    for (const auto& script : controller->GetBuildScripts()) {
        // The shop passes itself; compare whole objects, whatever pointer type it was given as.
        if (script && dynamic_cast<const void*>(script.get()) == m_Shop) {
            return dynamic_cast<const Quarn::BuildInteractiveScript*>(script.get());
        }
    }
    return nullptr;
}

void UpgradeForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UIUpgradeForm::OnUpdate(elapseSeconds, realElapseSeconds);
    m_SafeArea.Keep();
    if (!m_Shop) {
        return;
    }
    // The form belongs to the shop's counter: walking away (or a world change) closes it.
    const Quarn::BuildInteractiveScript* shop = FindShop();
    if (!shop || !shop->IsPlayerInActionZone()) {
        m_Shop = nullptr;
        Close();
    }
}

void UpgradeForm::OnDestroy() {
    UIUpgradeForm::OnDestroy();
    // The listener captures this form, so it must not stay on the button; 0 means none was added.
    if (Engine::Button* close = CloseBtn.Get(); close && m_CloseListener) {
        close->onClick.RemoveListener(m_CloseListener);
    }
    if (Kernel::VerticalScrollList* l = list.Get()) {
        l->RemoveRenderItemListener(RenderListener(this));
    }
    if (goldDecorate) {
        goldDecorate->Destroy();
    }
}

} // namespace Game
