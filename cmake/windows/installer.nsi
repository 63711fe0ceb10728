; SPDX-License-Identifier: GPL-3.0-or-later
; The German Windows installer: for the current user only, without administrator rights,
; into %LOCALAPPDATA%\Programs\Tarvenix, with a Start-menu entry and an entry under "Apps".
; The build (cmake/windows/package.cmake) defines VERSION, VERSION_QUAD, PUBLISHER, STAGE
; (the folder holding the files to install) and OUTFILE.

!ifndef VERSION | VERSION_QUAD | PUBLISHER | STAGE | OUTFILE
  !error "installer.nsi is built by 'make windows-package', which defines VERSION, VERSION_QUAD, PUBLISHER, STAGE and OUTFILE"
!endif

; A 64-bit installer like the program: the 32-bit one makensis builds by default needs
; Windows' 32-bit layer, which the 64-bit-only Wine that tries the installer lacks.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Per-user: nothing the installer touches needs more than the user's own rights.
RequestExecutionLevel user
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvenix"

Name "Tarvenix"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tarvenix"
; An installation over an older one goes where that one is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tarvenix ${VERSION}"

!include MUI2.nsh
!include FileFunc.nsh

!define MUI_ICON "${STAGE}\tarvenix.ico"
!define MUI_UNICON "${STAGE}\tarvenix.ico"
!define MUI_ABORTWARNING

; The GPL asks for no consent to run the program, so the page informs and goes on.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Tarvenix ist freie Software. Sie dürfen es nach diesen Bedingungen weitergeben und verändern; um es zu benutzen, müssen Sie ihnen nicht zustimmen."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The read-me of the ZIP, shown once the files are in place.
!define MUI_PAGE_HEADER_TEXT "Bitte lesen"
!define MUI_PAGE_HEADER_SUBTEXT "Was Tarvenix berechnet, wo es seine Einstellungen ablegt und wie Sie es entfernen."
!define MUI_LICENSEPAGE_TEXT_TOP "Diesen Text finden Sie auch als LIESMICH.txt im Programmordner."
!define MUI_LICENSEPAGE_TEXT_BOTTOM " "
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ReadmeShow
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LIESMICH.txt"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartTarvenix
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Tarvenix wird entfernt. Ihre Einstellungen in Tarvenix.ini bleiben erhalten."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Tarvenix"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Tarvenix ${VERSION} installieren"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "GNU General Public License, Version 3 oder später"

Section
  SetOutPath "$INSTDIR"
  File "${STAGE}\tarvenix.exe"
  File "${STAGE}\tarvenix.ico"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\LIESMICH.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The shortcut's working folder is the output path: the profile folder, where the
  ; program keeps Tarvenix.ini, as the Linux menu entry starts in the home folder.
  SetOutPath "$PROFILE"
  CreateShortcut "$SMPROGRAMS\Tarvenix.lnk" "$INSTDIR\tarvenix.exe" "" "$INSTDIR\tarvenix.ico" 0 \
    SW_SHOWNORMAL "" "Visierrechner für Bogenschützen"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tarvenix"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvenix.ico"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as "Apps" expects.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function ReadmeShow
  ; The files are in place: there is nothing left to cancel.
  GetDlgItem $0 $HWNDPARENT 2
  EnableWindow $0 0
FunctionEnd

Function StartTarvenix
  ; Started as from the Start menu, so Tarvenix.ini lands in the profile folder and not
  ; among the program files.
  SetOutPath "$PROFILE"
  Exec '"$INSTDIR\tarvenix.exe"'
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Tarvenix.lnk"
  ; File by file and never the folder with all it holds: a Tarvenix.ini the program wrote
  ; here (started from this folder) is the user's, and stays with its folder.
  Delete "$INSTDIR\tarvenix.exe"
  Delete "$INSTDIR\tarvenix.ico"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\LIESMICH.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
