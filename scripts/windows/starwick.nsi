; The Windows installer of Starwick (makensis, from scripts/windows/package.sh). The programs,
; their DLLs and Qt plugins and the data files go into one folder (default
; "C:\Program Files\Starwick"); a Start-menu entry and an uninstaller with them. Silent:
; starwick-setup-<version>.exe /S /D=C:\Path
; STAGE (the files to install), UNINSTALL_LIST (the uninstaller's lines for those files, made
; by package.sh), VERSION and OUTFILE come from the command line.
Unicode true
Target amd64-unicode
!include "MUI2.nsh"
!include "x64.nsh"

Name "Starwick ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Starwick"
InstallDirRegKey HKLM "Software\Starwick" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define MUI_ICON "${STAGE}\Starwick.ico"
!define MUI_UNICON "${STAGE}\Starwick.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\starwick.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Starwick"

Function .onInit
  SetRegView 64
FunctionEnd

Section "Starwick"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Starwick.lnk" "$INSTDIR\starwick.exe" "" "$INSTDIR\Starwick.ico"
  WriteRegStr HKLM "Software\Starwick" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Starwick"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Starwick.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; The uninstaller removes the files it installed and then the folders left empty, never a
; folder as a whole: the install folder may have been chosen with other files in it. The
; user's files live in %LOCALAPPDATA%\Starwick and stay.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Starwick.lnk"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Starwick"
SectionEnd
