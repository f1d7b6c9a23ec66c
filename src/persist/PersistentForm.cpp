// PersistentForm.cpp - restoring and saving a form's state in the settings file.
#include "persist/PersistentForm.h"

#include <algorithm>

#include "toolkit/Graphics.h"
#include "toolkit/SysUtils.h"

namespace kes {

KES_CLASS_INFO(TPersistentForm, TCustomForm) {}

std::string ExtractFilePath(const std::string& path) {
    size_t p = path.find_last_of("\\/:");
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string PropertyToText(const TObject& obj, const TPropInfo& p) {
    switch (p.kind) {
        case TTypeKind::tkInteger: {
            int64_t v = GetOrdProp(obj, p);
            std::string ident;
            if (p.typeName == "TColor") return ColorToIdent(TColor(v), ident) ? ident : "";
            if (p.typeName == "TCursor") return CursorToIdent(TCursor(v), ident) ? ident : "";
            return IntToStr(v);
        }
        case TTypeKind::tkChar:
            return std::string(1, char(GetOrdProp(obj, p)));
        case TTypeKind::tkEnumeration:
            if (p.typeName == "Boolean") return GetOrdProp(obj, p) ? "TRUE" : "FALSE";
            return "";
        case TTypeKind::tkString:
        case TTypeKind::tkLString:
            return GetStrProp(obj, p);
        default:
            return "";
    }
}

void TextToProperty(TObject& obj, const TPropInfo& p, const std::string& text) {
    try {
        switch (p.kind) {
            case TTypeKind::tkInteger: {
                if (p.typeName == "TColor") {
                    TColor c = 0;
                    SetOrdProp(obj, p, IdentToColor(text, c) ? c : StrToInt(text));
                } else if (p.typeName == "TCursor") {
                    TCursor c = 0;
                    SetOrdProp(obj, p, IdentToCursor(text, c) ? c : StrToInt(text));
                } else {
                    SetOrdProp(obj, p, StrToInt(text));
                }
                break;
            }
            case TTypeKind::tkChar:
                if (!text.empty()) SetOrdProp(obj, p, (unsigned char)text[0]);
                break;
            case TTypeKind::tkEnumeration:
                if (p.typeName == "Boolean") {
                    if (text == "TRUE")
                        SetOrdProp(obj, p, 1);
                    else if (text == "FALSE")
                        SetOrdProp(obj, p, 0);
                }
                break;
            case TTypeKind::tkString:
            case TTypeKind::tkLString:
                SetStrProp(obj, p, text);
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        // One unusable value never stops the restore; the property keeps its value.
    }
}

TPersistentForm::TPersistentForm(TComponent* owner) : TCustomForm(owner) {}

TPersistentForm::~TPersistentForm() { SaveState(); }

void TPersistentForm::AddPropertyName(const std::string& name) {
    auto it = std::lower_bound(propNames_.begin(), propNames_.end(), name,
                               [](const std::string& a, const std::string& b) {
                                   return CompareText(a, b) < 0;
                               });
    if (it != propNames_.end() && SameText(*it, name)) return;
    propNames_.insert(it, name);
}

void TPersistentForm::InitPropertyNames() {
    for (const char* n : {"Text", "Checked", "Position", "InitialDir", "FileName"}) AddPropertyName(n);
}

bool TPersistentForm::IsPersistentProperty(const std::string& className,
                                           const std::string& propName) const {
    auto has = [&](const std::string& n) {
        return std::binary_search(propNames_.begin(), propNames_.end(), n,
                                  [](const std::string& a, const std::string& b) {
                                      return CompareText(a, b) < 0;
                                  });
    };
    return has(propName) || has(className + "." + propName);
}

// The client area scales with the monitor; the system's frame around it has a size of its own
// at each scaling, so a size in the file is the frame at 96 DPI plus the client share.
int32_t TPersistentForm::FromFile(int32_t v, Extent e) const {
    const int32_t ppi = PixelsPerInch();
    if (e == Extent::Position || ppi == kDesignPixelsPerInch) return MulDiv(v, ppi, kDesignPixelsPerInch);
    const int32_t was = FrameExtent(kDesignPixelsPerInch, e), now = FrameExtent(ppi, e);
    return MulDiv(v - was, ppi, kDesignPixelsPerInch) + now;
}

int32_t TPersistentForm::ToFile(int32_t v, Extent e) const {
    const int32_t ppi = PixelsPerInch();
    if (e == Extent::Position) {
        // A 0 reads back as "keep the design's": a window a pixel off the edge stays off it.
        const int32_t r = MulDiv(v, kDesignPixelsPerInch, ppi);
        return r != 0 || v == 0 ? r : (v > 0 ? 1 : -1);
    }
    if (ppi == kDesignPixelsPerInch) return v;
    const int32_t was = FrameExtent(kDesignPixelsPerInch, e), now = FrameExtent(ppi, e);
    return MulDiv(v - now, kDesignPixelsPerInch, ppi) + was;
}

int32_t TPersistentForm::FrameExtent(int32_t ppi, Extent e) const {
    plat::FrameInsets f = Application()->Platform().FrameAtDpi(Frame(), ppi);
    return e == Extent::Width ? f.left + f.right : f.top + f.bottom;
}

void TPersistentForm::Create() {
    iniFileName_.clear();
    section_.clear();
    propNames_.clear();
    InitPropertyNames();
    ReadDesign();

    TApplication* app = Application();
    iniFileName_ = app->Platform().SettingsFile(app->Title() + ".ini");
    section_ = Name();
    {
        // Saved to the user's own file in any case; read from the system's defaults until there is one.
        std::string readFrom = iniFileName_;
        if (!app->Platform().Files().Exists(iniFileName_))
            if (std::string d = app->Platform().SettingsDefaults(iniFileName_); !d.empty()) readFrom = d;
        TIniFile ini(app->Platform().Files(), readFrom, TIniFile::Mode::Cached);
        int32_t top = ini.ReadInteger(section_, "Top", 0);
        int32_t left = ini.ReadInteger(section_, "Left", 0);
        int32_t width = ini.ReadInteger(section_, "Width", 0);
        int32_t height = ini.ReadInteger(section_, "Height", 0);
        LoadProperties(ini);
        // Bounds are kept in the designs' 96-DPI pixels, so a window keeps its size on a
        // monitor of another scaling and a file written at 96 DPI reads as screen pixels.
        if (top != 0) SetTop(FromFile(top, Extent::Position));
        if (left != 0) SetLeft(FromFile(left, Extent::Position));
        if (width != 0) SetWidth(FromFile(width, Extent::Width));
        if (height != 0) SetHeight(FromFile(height, Extent::Height));
    }
    DoCreate();
}

void TPersistentForm::LoadProperties(TIniFile& ini) {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        for (const TPropInfo* p : GetPropList(*c)) {
            if (!IsPersistentProperty(c->ClassName(), p->name)) continue;
            std::string text = ini.ReadString(section_, c->Name() + "." + p->name, "");
            if (!text.empty()) TextToProperty(*c, *p, text);
        }
    }
}

void TPersistentForm::SaveProperties(TIniFile& ini) {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        for (const TPropInfo* p : GetPropList(*c)) {
            if (!IsPersistentProperty(c->ClassName(), p->name)) continue;
            std::string text = PropertyToText(*c, *p);
            if (!text.empty()) ini.WriteString(section_, c->Name() + "." + p->name, text);
        }
    }
}

void TPersistentForm::SaveStateTo(TIniFile& ini) {
    saved_ = true;
    section_ = Name();
    ini.WriteInteger(section_, "Top", ToFile(Top(), Extent::Position));
    ini.WriteInteger(section_, "Left", ToFile(Left(), Extent::Position));
    ini.WriteInteger(section_, "Width", ToFile(Width(), Extent::Width));
    ini.WriteInteger(section_, "Height", ToFile(Height(), Extent::Height));
    SaveProperties(ini);
}

void TPersistentForm::SaveState() {
    if (saved_ || iniFileName_.empty()) return;
    saved_ = true;
    TApplication* app = Application();
    try {
        TIniFile ini(app->Platform().Files(), iniFileName_, TIniFile::Mode::Cached);
        SaveStateTo(ini);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        // Saving runs inside destruction: report, never let it out.
        app->HandleExceptionOnce(e);
    }
}

void SavePersistentForms(TApplication& app) {
    std::vector<TPersistentForm*> forms;
    for (int i = app.ComponentCount() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<TPersistentForm*>(app.Components(i)); f && !f->saved_)
            // One file for all of them; a form of another file (none in this program)
            // saves on its own when destroyed.
            if (!f->iniFileName_.empty() && (forms.empty() || f->iniFileName_ == forms[0]->iniFileName_))
                forms.push_back(f);
    if (forms.empty()) return;
    // Every form counts as saved from here: after a refused write, a form saving its part
    // alone on its way out would leave a file that is neither the old one nor the new.
    for (TPersistentForm* f : forms) f->saved_ = true;
    try {
        TIniFile ini(app.Platform().Files(), forms.front()->iniFileName_, TIniFile::Mode::Cached);
        for (TPersistentForm* f : forms) f->SaveStateTo(ini);
        ini.UpdateFile();
    } catch (const std::exception& e) {
        app.HandleExceptionOnce(e);
    }
}

}  // namespace kes
