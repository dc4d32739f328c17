; Installs Waypost for one user, without administrator rights.
;
;     waypost-setup.exe [/S] [/WAIT=PID] [/RUN ARGUMENT...]
;
;     /S      asks nothing and shows nothing
;     /WAIT   first waits for that process to end
;     /RUN    afterwards starts Waypost with the rest of the command line, even if installing failed
;
; The updater passes all three. The exit code is 0 only if the new program is in place.
; CMakeLists.txt supplies the names in ${CAPITALS} that are not defined here.

Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include LogicLib.nsh
!include processes.nsh

!define PRODUCT "Marrowby’s Waypost"
!define PUBLISHER "quillmere"
!define FOLDER "$LOCALAPPDATA\Programs\Waypost"
!define INSTALLED "${FOLDER}\waypost.exe"
!define STAGED "${FOLDER}\waypost.exe.new"
!define UNINSTALLER "${FOLDER}\uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define WINDOWS_KEY "Software\Microsoft\Windows\CurrentVersion"
!define UNINSTALL_KEY "${WINDOWS_KEY}\Uninstall\${IDENTIFIER}"

Name "${PRODUCT}"
OutFile "${OUTPUT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${PRODUCT} ${VERSION}"
AutoCloseWindow true
AllowSkipFiles off

VIProductVersion "${VERSION}.0"
VIAddVersionKey ProductName "${PRODUCT}"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey FileDescription "${PRODUCT} Setup"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey LegalCopyright "© ${PUBLISHER}"

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Calls a Win32 function that changes the installed program, which Windows refuses while it runs.
; A virus scanner can hold the file for a moment too, so the player is asked only after some tries.
!macro ChangeProgram call
  ${Do}
    ${For} $1 1 30
      System::Call '${call} i .r0'
      ${IfThen} $0 <> 0 ${|} ${ExitFor} ${|}
      Sleep 100
    ${Next}
    ${IfThen} $0 <> 0 ${|} ${ExitDo} ${|}
    ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Waypost is in use. Choose Quit Waypost in its tray menu, then retry." /SD IDCANCEL IDRETRY`
      Abort "Waypost was left as it is."
    ${EndIf}
  ${Loop}
!macroend

; The new program is whole and on the disk before one rename puts it in place. Wherever this stops,
; even at a power cut, there is a program that works.
Function ReplaceProgram
  File "/oname=${STAGED}" "${PROGRAM}"
  FileOpen $0 "${STAGED}" a
  System::Call 'kernel32::FlushFileBuffers(p r0) i .r1'
  FileClose $0
  ${IfThen} $1 = 0 ${|} Abort "Waypost could not be written to the disk." ${|}

  !define REPLACE_AND_WRITE_THROUGH 0x9
  StrCpy $2 "${STAGED}"
  StrCpy $3 "${INSTALLED}"
  !insertmacro ChangeProgram "kernel32::MoveFileExW(w r2, w r3, i ${REPLACE_AND_WRITE_THROUGH})"
FunctionEnd

Function Register
  ; Only a first install adds these two, so an update does not bring back what the player removed.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" UninstallString
  ${If} $0 == ""
    CreateShortcut "${SHORTCUT}" "${INSTALLED}"
    WriteRegStr HKCU "${WINDOWS_KEY}\Run" "${PRODUCT}" '"${INSTALLED}" --startup'
  ${EndIf}

  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "${INSTALLED}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "${FOLDER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"${UNINSTALLER}"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
FunctionEnd

; The folder is fixed and $INSTDIR goes unused: NSIS would take that from a "/D=" anywhere on the
; command line, also among the arguments that are only handed on.
Section
  Call WaitForOldProgram

  SetOutPath "${FOLDER}\licences"
  File "${LICENCES}/*.txt"
  SetOutPath "${FOLDER}"
  WriteUninstaller "${UNINSTALLER}"
  Call ReplaceProgram
  Call Register
SectionEnd

Function .onInstSuccess
  Push "${INSTALLED}"
  Call StartProgram
FunctionEnd

; The old program ended for this update, and the player should not be left without one.
Function .onInstFailed
  Delete "${STAGED}"
  ${If} ${Silent}
    Push "${INSTALLED}"
    Call StartProgram
  ${EndIf}
FunctionEnd

; Removes what the installer made. Settings, sign-in and add-ons are the player's, and stay.
Section Uninstall
  ${If} ${FileExists} "${INSTALLED}"
    StrCpy $2 "${INSTALLED}"
    !insertmacro ChangeProgram "kernel32::DeleteFileW(w r2)"
  ${EndIf}
  Delete "${STAGED}"
  Delete "${UNINSTALLER}"
  Delete "${FOLDER}\licences\*.txt"
  RMDir "${FOLDER}\licences"
  RMDir "${FOLDER}"

  Delete "${SHORTCUT}"
  DeleteRegValue HKCU "${WINDOWS_KEY}\Run" "${PRODUCT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
