#pragma once

// Catalogues the administrator's windows built on the master window: the login accounts and the
// company details.
void registerAdministrationWindows();
