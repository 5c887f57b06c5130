#pragma once
// What the phones' bridges share to copy the camera picture into a render texture: an OpenGL ES program
// and one full-target quad of four (position, texture coordinate) corners drawn with it. Compiled only in
// the Android and iOS builds, where a GL ES 3.0 context is current.
namespace platform::ar::CameraImageQuad {

// Compiles and links a program from two GLSL ES 3.00 sources; returns its name.
unsigned LinkProgram(const char* vertexSource, const char* fragmentSource);
// Draws a triangle strip of four corners, each x, y (-1..1) then u, v, with `program` current, through
// the vertex buffer `buffer`; no depth test, no blending. Attribute 0 is the position, 1 the texture
// coordinate.
void Draw(unsigned program, unsigned buffer, const float (&corners)[16]);

}  // namespace platform::ar::CameraImageQuad
