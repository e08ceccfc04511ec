#pragma once

namespace dw {

// How the allocator keeps the memory of pictures. A window of 100 video
// frames is released and decoded again as the input frames are browsed, and
// memory fresh from the system costs a page fault every 4 KiB, about as long
// as decoding a small frame: pictures up to 4 MiB (a 720p frame) come from
// the heap, and up to 512 MiB of freed heap is kept for the next ones.
// Larger pictures are mapped on their own, backed by huge pages, and go
// back to the system when freed, but for up to 80 MiB of them kept for
// the next pictures of their size: held in the heap they leave holes that
// smaller blocks split. The worker threads share the one heap, so that a
// picture one of them freed serves the next one, whichever thread asks,
// and so that giving memory back reaches all of it (the heaps of other
// threads give back only what lies between their blocks). Called once at
// the start of a program.
void KeepPictureMemory();

// Gives the freed memory the heaps and the kept picture blocks hold back to
// the system: for the points where the program no longer needs it (inputs
// removed, a decoder closed, a generation finished).
void GiveBackPictureMemory();

}  // namespace dw
