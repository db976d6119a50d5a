// The header that the refused tree names by its bare name.
#pragma once
