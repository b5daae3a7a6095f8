; The Windows setup program: a per-user install that needs no
; administrator, a Start-menu shortcut and an uninstall entry. The build
; passes the identity as defines (windows.cmake), taken from the settings.

; The program is x86-64 only, and so is its setup program.
Target amd64-unicode
SetCompressor /SOLID lzma
; No build times in the archive: two builds of one commit are the same file.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${IDENTIFIER}"
!define EXE_NAME "${PRODUCT_NAME}.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT_NAME}.lnk"
; The web view runtime's client key, the same for every channel of the
; Evergreen runtime; "pv" holds the installed version.
!define WEBVIEW2_CLIENT_KEY "SOFTWARE\Microsoft\EdgeUpdate\Clients\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
!define WEBVIEW2_PAGE "https://developer.microsoft.com/microsoft-edge/webview2/"

!include FileFunc.nsh

Name "${PRODUCT_NAME}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${PRODUCT_NAME} ${VERSION}"
; The user's own programs folder: writable without elevation.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT_NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT_NAME} ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) ${PUBLISHER}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=${EXE_NAME}" "${EXECUTABLE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${EXE_NAME}" "" "$INSTDIR\${EXE_NAME}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE_NAME},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Comments" "${DESCRIPTION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  Call CheckWebView2Runtime
SectionEnd

; The program cannot show its window without the runtime. Windows 11 ships
; it; elsewhere it may be missing, and the setup program cannot fetch it, so
; it tells the user where to get it. Silent installs skip the message.
Function CheckWebView2Runtime
  ; A machine-wide runtime registers in the 32-bit view of the registry.
  SetRegView 32
  ReadRegStr $0 HKLM "${WEBVIEW2_CLIENT_KEY}" "pv"
  SetRegView lastused
  StrCmp $0 "" 0 +2
    ReadRegStr $0 HKCU "${WEBVIEW2_CLIENT_KEY}" "pv"
  StrCmp $0 "" missing
  StrCmp $0 "0.0.0.0" missing
  DetailPrint "Microsoft Edge WebView2 Runtime $0 found"
  Return
missing:
  DetailPrint "Microsoft Edge WebView2 Runtime not found"
  MessageBox MB_OK|MB_ICONINFORMATION "${PRODUCT_NAME} is installed, but it needs the Microsoft Edge WebView2 Runtime to show its window, and this computer does not have it yet.$\r$\n$\r$\nGet the Evergreen Runtime from Microsoft at$\r$\n${WEBVIEW2_PAGE}$\r$\ninstall it, then start ${PRODUCT_NAME} from the Start menu." /SD IDOK
FunctionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$INSTDIR\${EXE_NAME}"
  Delete "$INSTDIR\uninstall.exe"
  ; Only if empty: never more than what the setup program put there.
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
