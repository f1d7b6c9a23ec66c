; Kestrune.nsi - the per-user Windows installer (64-bit) and its uninstaller.
; Built by packaging/windows/build_installer.sh, which passes VERSION, VERSION_QUAD, PUBLISHER, COPYRIGHT, EXE,
; ALARM, LICENSE, ICON and OUTFILE with -D.

Unicode true
; NSIS's default stub is a 32-bit program; the amd64 one matches the exe it installs.
Target amd64-unicode
SetCompressor /SOLID lzma
; Per user: no elevation, and Kestrune.ini beside the exe stays writable.
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune"
!define UNINSTALLER "Uninstall.exe"
!define ENDSESSION_CLOSEAPP 1
; Exit codes of a refusal (2 is NSIS's own for a cancel), for scripts that run Setup with /S.
!define EXIT_OTHER_KESTRUNE 3
!define EXIT_STILL_RUNNING 4
!define EXIT_NOT_WRITABLE 5
; The program's windows, found by the class its forms register.
!define FORM_CLASS "KestruneForm"

Name "Kestrune"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kestrune"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
BrandingText "Kestrune ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "Kestrune"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Kestrune ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Kestrune.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Kestrune now"

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Var WasRunning

; Asks a running Kestrune to end as the end of a session does, which saves its settings, and waits until its
; process is gone. A Kestrune started from another folder is left alone: Setup stops with a message instead,
; since that copy has settings of its own and would refuse to let the installed one start.
!macro END_RUNNING_KESTRUNE UN
Function ${UN}EndRunningKestrune
    StrCpy $WasRunning 0
    StrCpy $5 0
    ${Do}
        FindWindow $0 "${FORM_CLASS}"
        ${If} $0 = 0
            Return
        ${EndIf}
        IntOp $5 $5 + 1
        ${If} $5 > 3
            MessageBox MB_ICONSTOP|MB_OK "Kestrune keeps running. Quit it from its tray menu, then run this again.$\r$\nNothing was changed." /SD IDOK
            SetErrorLevel ${EXIT_STILL_RUNNING}
            Abort
        ${EndIf}
        System::Call 'user32::GetWindowThreadProcessId(p r0, *i 0 r1)'
        ; SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION
        System::Call 'kernel32::OpenProcess(i 0x00101000, i 0, i r1) p .r2'
        ${If} $2 P= 0
            MessageBox MB_ICONSTOP|MB_OK "Kestrune is running and cannot be asked to end. Quit it from its tray menu, then run this again.$\r$\nNothing was changed." /SD IDOK
            SetErrorLevel ${EXIT_STILL_RUNNING}
            Abort
        ${EndIf}
        StrCpy $3 ""
        System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r3, *i ${NSIS_MAX_STRLEN})'
        System::Call 'kernel32::GetLongPathNameW(w r3, w .r3, i ${NSIS_MAX_STRLEN})'
        StrCpy $4 "$INSTDIR\Kestrune.exe"
        System::Call 'kernel32::GetLongPathNameW(w r4, w .r4, i ${NSIS_MAX_STRLEN})'
        ; StrCmp ignores case, as Windows paths do.
        ${If} $3 != $4
            System::Call 'kernel32::CloseHandle(p r2)'
            ${If} $3 == ""
                StrCpy $3 "another folder"
            ${EndIf}
            MessageBox MB_ICONSTOP|MB_OK "Kestrune is running from $3.$\r$\nQuit it from its tray menu (Quit saves its settings), then run this again.$\r$\nNothing was changed." /SD IDOK
            SetErrorLevel ${EXIT_OTHER_KESTRUNE}
            Abort
        ${EndIf}
        DetailPrint "Asking Kestrune to end (its settings are saved)..."
        SendMessage $0 ${WM_QUERYENDSESSION} 0 ${ENDSESSION_CLOSEAPP} $6 /TIMEOUT=5000
        SendMessage $0 ${WM_ENDSESSION} 1 ${ENDSESSION_CLOSEAPP} $6 /TIMEOUT=15000
        System::Call 'kernel32::WaitForSingleObject(p r2, i 15000) i .r6'
        System::Call 'kernel32::CloseHandle(p r2)'
        ${If} $6 != 0
            MessageBox MB_ICONSTOP|MB_OK "Kestrune did not end. Quit it from its tray menu, then run this again.$\r$\nNothing was changed." /SD IDOK
            SetErrorLevel ${EXIT_STILL_RUNNING}
            Abort
        ${EndIf}
        StrCpy $WasRunning 1
    ${Loop}
FunctionEnd
!macroend
!insertmacro END_RUNNING_KESTRUNE ""
!insertmacro END_RUNNING_KESTRUNE "un."

; Stops before anything is written when the folder, or a file Setup must replace or remove, cannot be written.
!macro CHECK_WRITABLE UN
Function ${UN}CheckWritable
    ClearErrors
    CreateDirectory "$INSTDIR"
    FileOpen $0 "$INSTDIR\kestrune-setup.tmp" w
    ${If} ${Errors}
        MessageBox MB_ICONSTOP|MB_OK "Cannot write to $INSTDIR.$\r$\nChoose a folder of your own (the one offered needs no administrator).$\r$\nNothing was changed." /SD IDOK
        SetErrorLevel ${EXIT_NOT_WRITABLE}
        Abort
    ${EndIf}
    FileClose $0
    Delete "$INSTDIR\kestrune-setup.tmp"
    ${ForEach} $1 0 3 + 1
        ${Select} $1
        ${Case} 0
            StrCpy $2 "Kestrune.exe"
        ${Case} 1
            StrCpy $2 "Alarm.wav"
        ${Case} 2
            StrCpy $2 "${UNINSTALLER}"
        ${Case} 3
            StrCpy $2 "LICENSE.txt"
        ${EndSelect}
        ; The read-only attribute; opening for write would also refuse a running exe, which is ended later.
        System::Call 'kernel32::GetFileAttributesW(w "$INSTDIR\$2") i .r0'
        ${If} $0 <> -1
            IntOp $0 $0 & 1
            ${If} $0 <> 0
                MessageBox MB_ICONSTOP|MB_OK "$INSTDIR\$2 is read-only, so it cannot be replaced or removed.$\r$\nNothing was changed." /SD IDOK
                SetErrorLevel ${EXIT_NOT_WRITABLE}
                Abort
            ${EndIf}
        ${EndIf}
    ${Next}
FunctionEnd
!macroend
!insertmacro CHECK_WRITABLE ""
!insertmacro CHECK_WRITABLE "un."

Section "Kestrune" SecMain
    SectionIn RO
    Call CheckWritable
    Call EndRunningKestrune
    ; The settings file is the user's: an upgrade never touches it.
    SetOutPath "$INSTDIR"
    SetOverwrite on
    File "/oname=Kestrune.exe" "${EXE}"
    File "/oname=Alarm.wav" "${ALARM}"
    File "/oname=LICENSE.txt" "${LICENSE}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    ; A first install gives the keep-awake key a value (88, a virtual key no keyboard has), so that the first
    ; opening of Prefs finds a key it can read; a file already there is the user's and stays as it is.
    ${IfNot} ${FileExists} "$INSTDIR\Kestrune.ini"
        FileOpen $0 "$INSTDIR\Kestrune.ini" w
        FileWrite $0 "[Form1]$\r$\nComboBox2.Text=88$\r$\n"
        FileClose $0
    ${EndIf}
    ; Started from the shortcut the program's working folder is its own, where it finds Alarm.wav.
    CreateShortcut "$SMPROGRAMS\Kestrune.lnk" "$INSTDIR\Kestrune.exe"

    WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "Kestrune"
    WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\Kestrune.exe,0"
    WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" $0
SectionEnd

Section "Start Kestrune at sign-in" SecSignIn
SectionEnd

Section "-Finish"
    ; A shortcut in the user's Startup folder rather than a Run value: it starts the program in its own folder.
    ${If} ${SectionIsSelected} ${SecSignIn}
        CreateShortcut "$SMSTARTUP\Kestrune.lnk" "$INSTDIR\Kestrune.exe"
    ${Else}
        Delete "$SMSTARTUP\Kestrune.lnk"
    ${EndIf}
    ; A Kestrune ended for the upgrade comes back; shown, the finish page offers to start it instead.
    ${If} ${Silent}
    ${AndIf} $WasRunning = 1
        Exec '"$INSTDIR\Kestrune.exe"'
    ${EndIf}
SectionEnd

; A refused install leaves no empty folder behind.
Function .onInstFailed
    RMDir "$INSTDIR"
FunctionEnd

Function .onInit
    ; An upgrade keeps the choice made last time.
    ReadRegStr $0 HKCU "${UNINST_KEY}" "InstallLocation"
    ${If} $0 != ""
    ${AndIfNot} ${FileExists} "$SMSTARTUP\Kestrune.lnk"
        !insertmacro UnselectSection ${SecSignIn}
    ${EndIf}
FunctionEnd

Section "un.Kestrune" UnSecMain
    SectionIn RO
    Call un.CheckWritable
    Call un.EndRunningKestrune
    Delete "$INSTDIR\Kestrune.exe"
    Delete "$INSTDIR\Alarm.wav"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$SMPROGRAMS\Kestrune.lnk"
    Delete "$SMSTARTUP\Kestrune.lnk"
    DeleteRegKey HKCU "${UNINST_KEY}"
    Delete "$INSTDIR\${UNINSTALLER}"
SectionEnd

Section /o "un.Remove my settings (Kestrune.ini)" UnSecSettings
    Delete "$INSTDIR\Kestrune.ini"
SectionEnd

Section "-un.Finish"
    ; Only when empty: the settings stay unless the user chose otherwise.
    RMDir "$INSTDIR"
SectionEnd
