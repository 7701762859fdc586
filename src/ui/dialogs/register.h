#pragma once

/// The common dialogs: notices, end and death screens, hints, the video and the debugging windows.
void RegisterDialogs();
