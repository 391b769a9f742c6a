#pragma once
// The top layer of the fixture.
