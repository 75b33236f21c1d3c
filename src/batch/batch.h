#pragma once

// The re-posting run and the maintenance utilities: their windows.
void registerBatchWindows();
