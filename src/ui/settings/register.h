#pragma once

/// The two settings windows.
void RegisterSettingsWindows();
