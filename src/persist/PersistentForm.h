// PersistentForm.h - the form base that restores and saves its bounds and chosen
// component properties in the settings file beside the executable.
#pragma once

#include <string>
#include <vector>

#include "toolkit/Forms.h"
#include "toolkit/IniFile.h"

namespace kes {

class TApplication;
void SavePersistentForms(TApplication& app);

// Restores while it is built (after the design, before OnCreate) and saves when it is
// destroyed. One INI file for all such forms, one section per form, named after it.
class TPersistentForm : public TCustomForm {
    KES_CLASS(TPersistentForm)
public:
    explicit TPersistentForm(TComponent* owner);
    ~TPersistentForm() override;

    void Create() override;

    const std::string& IniFileName() const { return iniFileName_; }
    const std::string& Section() const { return section_; }
    const std::vector<std::string>& PropNames() const { return propNames_; }

    virtual void SaveProperties(TIniFile& ini);
    virtual void LoadProperties(TIniFile& ini);
    virtual bool IsPersistentProperty(const std::string& className, const std::string& propName) const;
    virtual void InitPropertyNames();

    // Writes bounds and properties now, in one replace of the file. A write the system
    // refuses leaves the file as it was and is reported once per file; it never escapes.
    void SaveState();
    // Puts bounds and properties into an open file; from then on the form counts as saved.
    void SaveStateTo(TIniFile& ini);

protected:
    void AddPropertyName(const std::string& name);

private:
    friend void SavePersistentForms(TApplication& app);
    // A bound from the file in this form's pixels now, and back.
    int32_t FromFile(int32_t v) const;
    int32_t ToFile(int32_t v) const;

    std::string iniFileName_;
    std::string section_;
    std::vector<std::string> propNames_;  // sorted, case-insensitive
    bool saved_ = false;
};

// Saves every persistent form of the application, last created first, in one replace of
// the file, so that ending the process at any moment leaves the old file or the new one.
// A refused write is reported as SaveState reports it; the forms never save again.
void SavePersistentForms(TApplication& app);

// The stored text of a property's value; empty means nothing is stored.
std::string PropertyToText(const TObject& obj, const TPropInfo& prop);
// Applies a stored text; never lets an error out.
void TextToProperty(TObject& obj, const TPropInfo& prop, const std::string& text);

// The folder part of a path, with its final separator ("" when there is none).
std::string ExtractFilePath(const std::string& path);

}  // namespace kes
