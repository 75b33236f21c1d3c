#pragma once

// Reads the workstation's identity into gComputerName, gDomainName, gNetUserName and gWin9xUserName
// (start-up). Values that cannot be read stay empty.
void LoadWorkstationInfo();
