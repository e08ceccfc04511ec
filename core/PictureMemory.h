#pragma once

namespace dw {

// Makes the allocator keep the memory of released pictures for the next
// ones: a window of 100 video frames is released and decoded again as the
// input frames are browsed, and memory fresh from the system costs a page
// fault every 4 KiB, about as long as decoding the frame. Pictures up to
// 32 MiB come from the heap, and up to 512 MiB of freed heap is kept.
// Called once at the start of a program.
void KeepPictureMemory();

}  // namespace dw
