// What the vertex-buffer builtin files share: the writers' registration and their swap.
#pragma once

void VertexBuffer_AddWriters();
// The release-mode writers, or the checked ones again, under the same names.
void VertexBuffer_ReplaceWriters(bool release);
