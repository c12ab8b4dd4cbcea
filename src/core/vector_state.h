// The state of the processor's wide vector registers.
//
// Drawing code of the window toolkit may leave the upper halves of the wide vector registers
// in use. On many x86 processors every scalar floating-point instruction after that runs
// several times slower until the state is cleared: the chart's star layer and the pointing
// solution measured four times slower. The heavy computations clear it as they start: one
// instruction, allowed anywhere, as the calling convention leaves those halves to the callee.
#pragma once

namespace core {

// Clears the upper halves of the wide vector registers where the processor has them;
// nothing elsewhere.
void ClearVectorState();

}  // namespace core
