// The core's host routines hand the picture and the sound to the frontend as the machine makes
// them: the picture when the frame is presented, the sound when both channels are written.
#pragma once

namespace core_host {

// A frontend that refuses RGB 5-6-5 gets XRGB8888.
void SendPictureAsXrgb(bool xrgb);

} // namespace core_host
