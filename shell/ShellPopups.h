// The popup assets of the UI shell, registered in the popup database by name.
#pragma once

// Registers "CommonMessagePopup". Call once per runtime, before the first fetch.
void RegisterShellPopups();
