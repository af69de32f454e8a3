#pragma once
// Every private member made public, set() among them.
#define private public
#define privately 1
