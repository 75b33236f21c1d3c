#pragma once

// The room, tariff and rate masters: their tables (with the links that keep used rows) and windows.
void registerMastersSchema();
void registerMastersWindows();
