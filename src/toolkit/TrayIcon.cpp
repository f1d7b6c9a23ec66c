// TrayIcon.cpp - the notification-area icon.
#include "toolkit/TrayIcon.h"

#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/PictureStore.h"

namespace kes {

KES_CLASS_INFO(TRxTrayIcon, TComponent) {
    t.Bool("Active", &TRxTrayIcon::Active, &TRxTrayIcon::SetActive)
        .Str("Hint", &TRxTrayIcon::Hint, &TRxTrayIcon::SetHint)
        .Str("Icon", &TRxTrayIcon::IconName, &TRxTrayIcon::SetIconName)
        .Mouse("OnClick", &TRxTrayIcon::OnClick);
    // A reference to another component of the form, resolved when loading ends.
    TPropInfo ref;
    ref.name = "PopupMenu";
    ref.kind = TTypeKind::tkClass;
    ref.typeName = "TPopupMenu";
    ref.setStr = [](TObject& o, const std::string& v) {
        static_cast<TRxTrayIcon&>(o).SetPopupMenuName(v);
    };
    t.Info().props.push_back(ref);
}

TRxTrayIcon::TRxTrayIcon(TComponent* owner) : TComponent(owner) {}

TRxTrayIcon::~TRxTrayIcon() {
    if (popup_) popup_->SetWatcher(nullptr, nullptr);
    peer_.reset();
}

void TRxTrayIcon::SetPopupMenu(TPopupMenu* m) {
    if (m == popup_) return;
    if (popup_) popup_->SetWatcher(nullptr, nullptr);
    popup_ = m;
    // The peer mirrors the menu: told of every change, so a desktop showing it never shows a stale one.
    if (popup_) popup_->SetWatcher([this] { UpdateMenu(); }, [this] { popup_ = nullptr; });
    UpdateMenu();
}

void TRxTrayIcon::UpdateMenu() {
    if (peer_) peer_->SetMenu(popup_ ? popup_->Entries() : std::vector<plat::MenuEntry>{});
}

void TRxTrayIcon::SetIconName(const std::string& v) {
    iconName_ = v;
    SetIcon(FindPicture(v));
}

void TRxTrayIcon::SetIcon(const plat::Picture* icon) {
    icon_ = icon ? *icon : plat::Picture{};
    if (peer_) peer_->SetIcon(icon_);
}

void TRxTrayIcon::SetActive(bool v) {
    if (v == active_) return;
    active_ = v;
    if (!IsLoading()) UpdateTray();
}

void TRxTrayIcon::Loaded() {
    TComponent::Loaded();
    if (!popupName_.empty() && Owner())
        SetPopupMenu(dynamic_cast<TPopupMenu*>(Owner()->FindComponent(popupName_)));
    UpdateTray();
}

void TRxTrayIcon::UpdateTray() {
    if (!active_ || IsDesigning()) {
        peer_.reset();
        return;
    }
    if (peer_) return;
    TApplication* app = Application();
    plat::TrayEvents ev;
    ev.onLeftClick = [this, app](plat::Point p) {
        app->Guard([&] {
            if (OnClick) OnClick(this, TMouseButton::mbLeft, 0, p.x, p.y);
        });
    };
    ev.onRightClick = [this, app](plat::Point p) {
        app->Guard([&] {
            if (popup_) popup_->Popup(p.x, p.y);
        });
    };
    // A pick in the menu the desktop shows runs what the same pick in the program's own popup runs.
    ev.onMenuPick = [this, app](int index) {
        app->Guard([&] {
            if (popup_) popup_->Choose(index);
        });
    };
    peer_ = app->Platform().CreateTrayIcon(icon_, std::move(ev));
    UpdateMenu();
}

}  // namespace kes
