#pragma once
// Mesa unloads its driver at exit while driver allocations are still reachable from it; leak checkers
// then report them from an unknown module. Pinning the loaded driver objects keeps them to the end.
namespace engine::backend {

// Call once a GL context exists (the driver is loaded by then). Safe to call more than once.
void PinLoadedGraphicsDrivers();

}  // namespace engine::backend
