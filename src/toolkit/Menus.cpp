// Menus.cpp - menu items and popup menus.
#include "toolkit/Menus.h"

#include <algorithm>

#include "toolkit/Forms.h"
#include "toolkit/PictureStore.h"

namespace kes {

KES_CLASS_INFO(TMenuItem, TComponent) {
    t.Str("Bitmap", &TMenuItem::BitmapName, &TMenuItem::SetBitmapName)
        .Str("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
        .Bool("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
        .Bool("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
        .Bool("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible)
        .Notify("OnClick", &TMenuItem::OnClick);
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
    for (TMenuItem* i : items_) i->parent_ = nullptr;
    if (parent_) {
        auto& v = parent_->items_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

void TMenuItem::SetCaption(const std::string& v) {
    if (v == caption_) return;
    caption_ = v;
    Changed();
}

void TMenuItem::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Changed();
}

void TMenuItem::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Changed();
}

void TMenuItem::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Changed();
}

void TMenuItem::SetBitmapName(const std::string& v) {
    if (v == bitmapName_) return;
    bitmapName_ = v;
    Changed();
}

void TMenuItem::SetEssential(bool v) {
    if (v == essential_) return;
    essential_ = v;
    Changed();
}

void TMenuItem::Add(TMenuItem* item) {
    item->parent_ = this;
    items_.push_back(item);
    Changed();
}

void TMenuItem::Changed() {
    // While a design loads, the menu is told once, when its tray icon is loaded.
    if (IsLoading()) return;
    const TMenuItem* top = this;
    while (top->parent_) top = top->parent_;
    if (top->menu_) top->menu_->ItemsChanged();
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

KES_CLASS_INFO(TPopupMenu, TComponent) {}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) { root_.menu_ = this; }

TPopupMenu::~TPopupMenu() {
    root_.menu_ = nullptr;
    if (auto gone = std::move(onGone_)) gone();
}

void TPopupMenu::SetWatcher(std::function<void()> onChange, std::function<void()> onGone) {
    onChange_ = std::move(onChange);
    onGone_ = std::move(onGone);
}

void TPopupMenu::ItemsChanged() {
    if (onChange_ && !IsLoading() && !IsDestroying()) onChange_();
}

std::vector<TMenuItem*> TPopupMenu::Shown() const {
    std::vector<TMenuItem*> shown;
    for (int i = 0; i < root_.Count(); ++i)
        if (root_.Items(i)->Visible()) shown.push_back(root_.Items(i));
    return shown;
}

std::vector<plat::MenuEntry> TPopupMenu::Entries() const {
    std::vector<plat::MenuEntry> entries;
    for (TMenuItem* item : Shown()) {
        plat::MenuEntry e;
        e.caption = item->Caption();
        e.checked = item->Checked();
        e.picture = FindPicture(item->BitmapName());
        e.enabled = item->Enabled();
        e.essential = item->Essential();
        entries.push_back(std::move(e));
    }
    return entries;
}

void TPopupMenu::Choose(int index) {
    std::vector<TMenuItem*> shown = Shown();
    if (index >= 0 && index < int(shown.size()) && shown[size_t(index)]->Enabled())
        shown[size_t(index)]->Click();
}

void TPopupMenu::Popup(int x, int y) {
    int chosen = Application()->Platform().TrackPopupMenu(Entries(), {x, y});
    Choose(chosen);
}

}  // namespace kes
