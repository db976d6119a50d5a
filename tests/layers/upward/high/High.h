// The higher layer of the refused tree.
#pragma once
