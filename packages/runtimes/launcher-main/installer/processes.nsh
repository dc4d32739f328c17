; The two ends of an update: waiting for the old program, and starting the new one.
;
; An NSIS string holds 1,024 characters and a command line 32,767. So that the arguments arrive
; exactly as they were, the command line stays in Windows' memory and is handled by its address.

!define /math COMMAND_LINE_CHARACTERS 32767 + ${NSIS_MAX_STRLEN} ; With room for the program's path.
!define STARTUPINFO_BYTES 104
!define SYNCHRONIZE 0x00100000
!define WAIT_LIMIT_MS 60000

; Sets $0 to the address of what follows `option` on the command line, or to 0.
!macro FindOption option
  System::Call 'kernel32::GetCommandLineW() p .r0'
  System::Call 'shlwapi::StrStrW(p r0, w " ${option}") p .r0'
  ${If} $0 P<> 0
    StrLen $1 " ${option}"
    IntOp $1 $1 * ${NSIS_CHAR_SIZE}
    IntPtrOp $0 $0 + $1
  ${EndIf}
!macroend

; The wait has a limit because the old program may be gone already, and its id given to another.
Function WaitForOldProgram
  !insertmacro FindOption "/WAIT="
  ${IfThen} $0 P= 0 ${|} Return ${|}

  System::Call 'shlwapi::StrToIntW(p r0) i .r0'
  System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r0) p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::WaitForSingleObject(p r0, i ${WAIT_LIMIT_MS})'
    System::Call 'kernel32::CloseHandle(p r0)'
  ${EndIf}
FunctionEnd

; Starts the program whose path is on the stack: with what follows /RUN, or bare after an install
; that the player watched.
Function StartProgram
  Pop $2
  !insertmacro FindOption "/RUN"
  ${If} $0 P= 0
    ${IfNot} ${Silent}
      Exec '"$2"'
    ${EndIf}
    Return
  ${EndIf}

  ; The installer ends right after this, and that frees the memory and the handles.
  StrCpy $1 '"$2"'
  System::Call '*(&w${COMMAND_LINE_CHARACTERS}) p .r3'
  System::Call 'kernel32::lstrcpyW(p r3, w r1)'
  System::Call 'kernel32::lstrcatW(p r3, p r0)'
  System::Call '*(i ${STARTUPINFO_BYTES}, &m${STARTUPINFO_BYTES}) p .r4'
  System::Call '*(p, p, i, i) p .r5'
  System::Call 'kernel32::CreateProcessW(w r2, p r3, p 0, p 0, i 0, i 0, p 0, p 0, p r4, p r5)'
FunctionEnd
