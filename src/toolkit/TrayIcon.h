// TrayIcon.h - the notification-area icon with a popup menu and a click event.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "toolkit/Classes.h"

namespace kes {

class TPopupMenu;

// In the tray from the end of its owner's design load until it is destroyed.
// A left release on the icon raises OnClick (a double click counts once); a right
// release opens the popup menu at the cursor. Where the desktop shows the menu itself, the peer
// keeps a mirror of it, and a pick there runs the item's click as a pick in the popup does.
class TRxTrayIcon : public TComponent {
    KES_CLASS(TRxTrayIcon)
public:
    explicit TRxTrayIcon(TComponent* owner);
    ~TRxTrayIcon() override;

    // Keeps its own copy; the tray shows it at once.
    void SetIcon(const plat::Picture* icon);
    const plat::Picture& Icon() const { return icon_; }
    std::string IconName() const { return iconName_; }
    void SetIconName(const std::string& v);
    bool Active() const { return active_; }
    void SetActive(bool v);
    TPopupMenu* PopupMenu() const { return popup_; }
    void SetPopupMenu(TPopupMenu* m);
    std::string PopupMenuName() const { return popupName_; }
    void SetPopupMenuName(const std::string& v) { popupName_ = v; }
    std::string Hint() const { return hint_; }
    void SetHint(const std::string& v) { hint_ = v; }

    TMouseEvent OnClick;

    void Loaded() override;

private:
    void UpdateTray();
    void UpdateMenu();  // the peer's mirror of the popup menu

    plat::Picture icon_;
    std::string iconName_;
    bool active_ = true;
    TPopupMenu* popup_ = nullptr;
    std::string popupName_;
    std::string hint_;
    std::unique_ptr<plat::TrayIconPeer> peer_;
};

}  // namespace kes
