// void run_machine(Machine*): see hand_call.h for the record.
#ifdef __x86_64__
#define MACHINE %rbx
#define WORD(n) (256 + 8 * n)(%rbx)
#define SP %rsp
#define BP %rbp
#define AX %rax
#else
#define MACHINE %ebx
#define WORD(n) (256 + 4 * n)(%ebx)
#define SP %esp
#define BP %ebp
#define AX %eax
#endif

.macro move_vectors loading
  cmpl $0, WORD(0)
  je 1f
  .irp n, 0, 1, 2, 3, 4, 5, 6, 7
    .if \loading
      vmovups 32 * \n(MACHINE), %ymm\n
    .else
      vmovups %ymm\n, 32 * \n(MACHINE)
    .endif
  .endr
  jmp 2f
1:
  .irp n, 0, 1, 2, 3, 4, 5, 6, 7
    .if \loading
      movups 32 * \n(MACHINE), %xmm\n
    .else
      movups %xmm\n, 32 * \n(MACHINE)
    .endif
  .endr
2:
.endm

  .text
  .globl run_machine
  .type run_machine, @function
run_machine:
  push BP
  push MACHINE
  mov SP, BP
#ifdef __x86_64__
  mov %rdi, MACHINE
  mov WORD(4), %rdi
  mov WORD(5), %rsi
  mov WORD(6), %rdx
  mov WORD(7), %rcx
  mov WORD(8), %r8
  mov WORD(9), %r9
#else
  mov 12(SP), MACHINE
#endif
  move_vectors 1
  mov WORD(2), SP
  call *WORD(1)
  mov SP, WORD(2)
  mov AX, WORD(3)
  move_vectors 0
  mov BP, SP
  pop MACHINE
  pop BP
  ret

  .section .note.GNU-stack, "", @progbits
