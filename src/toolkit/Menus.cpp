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

void TMenuItem::Add(TMenuItem* item) {
    item->parent_ = this;
    items_.push_back(item);
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

KES_CLASS_INFO(TPopupMenu, TComponent) {}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int x, int y) {
    std::vector<plat::MenuEntry> entries;
    std::vector<TMenuItem*> shown;
    for (int i = 0; i < root_.Count(); ++i) {
        TMenuItem* item = root_.Items(i);
        if (!item->Visible()) continue;
        entries.push_back({item->Caption(), item->Checked(), FindPicture(item->BitmapName())});
        shown.push_back(item);
    }
    TApplication* app = Application();
    int chosen = app->Platform().TrackPopupMenu(entries, {x, y});
    if (chosen >= 0 && chosen < int(shown.size()) && shown[size_t(chosen)]->Enabled())
        shown[size_t(chosen)]->Click();
}

}  // namespace kes
