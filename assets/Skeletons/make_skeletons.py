#!/usr/bin/env python3
"""Writes the story's skeleton files (Scene_1.json ... Scene_9.json, TheEnd.json, the decor and the
backgrounds) into this folder. The characters are simple cheerful shapes with faces; every animation
name the story's character components write exists in the matching file ("Non" included).

Run it after changing a character: python3 assets/Skeletons/make_skeletons.py
Units are world units (the story camera shows 19.2 x 10.8), angles degrees, times seconds."""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

RED = [0.95, 0.33, 0.33, 1]
BLUE = [0.25, 0.55, 0.95, 1]
NAVY = [0.2, 0.3, 0.75, 1]
GREEN = [0.3, 0.78, 0.42, 1]
PURPLE = [0.65, 0.4, 0.9, 1]
ORANGE = [1.0, 0.6, 0.2, 1]
PINK = [1.0, 0.45, 0.65, 1]
YELLOW = [1.0, 0.84, 0.2, 1]
GREY = [0.55, 0.58, 0.62, 1]
DARK = [0.18, 0.18, 0.22, 1]
WHITE = [1, 1, 1, 1]
TEAL = [0.2, 0.72, 0.75, 1]


class Skeleton:
    def __init__(self):
        self.bones = [{"name": "root"}]
        self.animations = {}
        self.order = 0

    def bone(self, name, parent="root", x=0, y=0, shape=None, w=1, h=None, color=WHITE, rotation=0,
             sx=1, sy=1):
        b = {"name": name, "parent": parent, "x": round(x, 3), "y": round(y, 3), "order": self.order}
        self.order += 1
        if rotation:
            b["rotation"] = rotation
        if sx != 1:
            b["scaleX"] = sx
        if sy != 1:
            b["scaleY"] = sy
        if shape:
            b["shape"] = {"kind": shape, "width": w, "height": h if h is not None else w, "color": color}
        self.bones.append(b)
        return name

    def anim(self, name, duration, bones=None, events=None):
        a = {"duration": duration, "bones": bones or {}}
        if events:
            a["events"] = events
        self.animations[name] = a

    def write(self, file):
        with open(os.path.join(HERE, file), "w", encoding="utf-8") as f:
            json.dump({"bones": self.bones, "animations": self.animations}, f, ensure_ascii=False, indent=1)
            f.write("\n")


def keys(kind, points, ease="InOutSine"):
    """points: (time, a, b) or (time, angle); the first key is linear, the rest eased."""
    out = []
    for i, p in enumerate(points):
        k = {"time": round(p[0], 3)}
        if kind == "rotate":
            k["angle"] = p[1]
        else:
            k["x"], k["y"] = p[1], p[2]
        if i:
            k["ease"] = ease
        out.append(k)
    return out


def merge(*timelines):
    """Adds bone timelines together: {bone: {kind: keys}}."""
    out = {}
    for t in timelines:
        for bone, kinds in t.items():
            out.setdefault(bone, {}).update(kinds)
    return out


def shape_body(s, name, kind, color, x, y, size, face=True, parent="root"):
    """A character: body bone `name` (under `parent`) with eyes, pupils, cheeks and a mouth."""
    holder = s.bone(name, parent, x=x, y=y)
    body = name + "_Body"
    if kind == "circle":
        s.bone(body, holder, shape="circle", w=size, color=color)
    elif kind == "square":
        s.bone(body, holder, shape="rect", w=size, color=color)
    elif kind == "rect":
        s.bone(body, holder, shape="rect", w=size * 1.6, h=size * 0.9, color=color)
    elif kind == "rhombus":
        s.bone(body, holder, shape="rect", w=size * 0.72, color=color, rotation=45, sx=1, sy=1)
    elif kind == "oval":
        s.bone(body, holder, shape="circle", w=size * 1.35, h=size * 0.9, color=color)
    elif kind == "heart":
        s.bone(body, holder, shape="rect", w=size * 0.62, color=color, rotation=45, y=-0.12 * size)
        s.bone(body + "L", holder, x=-0.22 * size, y=0.1 * size, shape="circle", w=size * 0.62, color=color)
        s.bone(body + "R", holder, x=0.22 * size, y=0.1 * size, shape="circle", w=size * 0.62, color=color)
    elif kind == "star":
        for i in range(5):
            a = 90 + 72 * i
            r = 0.3 * size
            s.bone(f"{body}Ray{i}", holder, x=r * math.cos(math.radians(a)), y=r * math.sin(math.radians(a)),
                   shape="rect", w=size * 0.32, h=size * 0.62, color=color, rotation=a - 90)
        s.bone(body, holder, shape="circle", w=size * 0.62, color=color)
    if not face:
        return holder
    e = 0.17 * size
    for side, sx in (("L", -1), ("R", 1)):
        s.bone(f"{name}_Eye{side}", holder, x=sx * e, y=0.12 * size, shape="circle", w=0.2 * size, color=WHITE)
        s.bone(f"{name}_Pupil{side}", f"{name}_Eye{side}", x=0.01 * size, y=-0.01 * size, shape="circle",
               w=0.1 * size, color=DARK)
        s.bone(f"{name}_Cheek{side}", holder, x=sx * 0.27 * size, y=-0.08 * size, shape="circle", w=0.1 * size,
               color=[1, 0.6, 0.65, 0.8])
    s.bone(f"{name}_Mouth", holder, y=-0.15 * size, shape="rect", w=0.22 * size, h=0.07 * size, color=DARK)
    return holder


def blink(name, t0):
    return {f"{name}_Eye{s}": {"scale": keys("scale", [(t0, 1, 1), (t0 + 0.08, 1, 0.1), (t0 + 0.16, 1, 1)])}
            for s in "LR"}


def talk(name, duration, rate=0.16):
    n = max(2, int(duration / rate))
    pts = [(i * duration / n, 1, 1 if i % 2 == 0 else 2.6) for i in range(n + 1)]
    return {f"{name}_Mouth": {"scale": keys("scale", pts, "OutQuad")}}


def bob(name, duration, height=0.12, squash=0.06, beats=2):
    """A breathing bounce with squash and stretch."""
    tr, sc = [], []
    for i in range(beats * 2 + 1):
        t = i * duration / (beats * 2)
        up = i % 2 == 1
        tr.append((t, 0, height if up else 0))
        sc.append((t, 1 - squash if up else 1 + squash, 1 + squash if up else 1 - squash))
    return {name: {"translate": keys("translate", tr), "scale": keys("scale", sc)}}


def move(name, duration, x0, y0, x1, y1, ease="OutCubic", t0=0):
    return {name: {"translate": keys("translate", [(t0, x0, y0), (t0 + duration, x1, y1)], ease)}}


def jump(name, t0, height=1.6, length=0.7):
    """Crouch, stretch up, squash on landing."""
    return {name: {
        "translate": keys("translate", [(t0, 0, 0), (t0 + 0.15, 0, -0.1), (t0 + length / 2 + 0.1, 0, height),
                                        (t0 + length + 0.1, 0, 0), (t0 + length + 0.25, 0, 0)], "OutQuad"),
        "scale": keys("scale", [(t0, 1, 1), (t0 + 0.15, 1.2, 0.8), (t0 + 0.3, 0.85, 1.2),
                                (t0 + length + 0.1, 1.25, 0.75), (t0 + length + 0.25, 1, 1)])}}


def spin(bone, duration, turns=-2):
    return {bone: {"rotate": keys("rotate", [(0, 0), (duration, 360 * turns)], "Linear")}}


def wheel(s, name, parent, x, y, r):
    s.bone(name, parent, x=x, y=y, shape="circle", w=2 * r, color=DARK)
    s.bone(name + "_Hub", name, shape="circle", w=r * 0.8, color=GREY)
    s.bone(name + "_Spoke", name, shape="rect", w=r * 1.6, h=r * 0.18, color=GREY)
    return name


def bike(s, name, x, y):
    s.bone(name, x=x, y=y)
    wheel(s, name + "_WheelB", name, -1.0, 0, 0.55)
    wheel(s, name + "_WheelF", name, 1.0, 0, 0.55)
    s.bone(name + "_Frame", name, y=0.45, shape="rect", w=2.0, h=0.14, color=ORANGE)
    s.bone(name + "_Bar", name, x=0.9, y=0.75, shape="rect", w=0.14, h=0.7, color=ORANGE, rotation=-15)
    s.bone(name + "_Seat", name, x=-0.6, y=0.7, shape="rect", w=0.5, h=0.12, color=DARK)
    return name


def vehicle(s, name, x, y, color, length=3.2, cab=True):
    s.bone(name, x=x, y=y)
    s.bone(name + "_Box", name, x=-0.3, y=0.9, shape="rect", w=length, h=1.3, color=color)
    if cab:
        s.bone(name + "_Cab", name, x=length / 2 + 0.3, y=0.75, shape="rect", w=1.1, h=1.0, color=YELLOW)
        s.bone(name + "_Window", name, x=length / 2 + 0.4, y=0.95, shape="rect", w=0.6, h=0.4,
               color=[0.75, 0.9, 1, 1])
    wheel(s, name + "_WheelB", name, -length / 2 + 0.3, 0.1, 0.38)
    wheel(s, name + "_WheelF", name, length / 2 + 0.1, 0.1, 0.38)
    return name


def wheels_of(name, duration, turns=-3):
    return merge(spin(name + "_WheelB", duration, turns), spin(name + "_WheelF", duration, turns))


GROUND = -3.2


def scene1():
    s = Skeleton()
    shape_body(s, "RC", "circle", RED, 0, GROUND + 1.2, 2.2)
    s.anim("Scene_1_RC_Start_Animation", 1.2, merge(
        {"RC": {"translate": keys("translate", [(0, 0, 6), (0.7, 0, 0), (0.85, 0, 0), (1.2, 0, 0)], "OutBounce"),
                "scale": keys("scale", [(0, 0.8, 1.2), (0.7, 1.25, 0.75), (1.0, 0.95, 1.05), (1.2, 1, 1)])}}),
           events=[{"time": 0.7, "name": "Scene_1_Jump"}])
    s.anim("Scene_1_RC_Talking", 1.6, merge(talk("RC", 1.6), bob("RC", 1.6, 0.08, 0.04), blink("RC", 1.2)))
    s.anim("Scene_1_Idle", 3.0, merge(bob("RC", 3.0, 0.1, 0.05), blink("RC", 2.2)))
    s.anim("Non", 0)
    return s


def scene2():
    s = Skeleton()
    shape_body(s, "RC", "circle", RED, -2.2, GROUND + 1.0, 1.9)
    shape_body(s, "BS", "square", BLUE, 2.4, GROUND + 0.95, 1.8)
    bike(s, "Bike", 0, GROUND + 0.55)
    off = {"Bike": {"translate": keys("translate", [(0, -14, 0)])}}
    s.anim("Non", 0)
    s.anim("Scene_2_Start", 2.6, merge(off, {"RC": {
        "translate": keys("translate", [(0, -12, 0), (0.7, -8, 1.2), (1.4, -4.5, 0), (2.1, 0, 0), (2.6, 0, 0)],
                          "InOutSine"),
        "scale": keys("scale", [(0, 1, 1), (0.7, 0.9, 1.15), (1.4, 1.2, 0.8), (2.1, 1.2, 0.8), (2.6, 1, 1)])}}),
        events=[{"time": 1.4, "name": "Scene_2_Jump"}, {"time": 2.1, "name": "Scene_2_Fall"}])
    s.anim("Scene_2_RC_Talking_Step_1", 0.5, merge(off, talk("RC", 0.5), jump("RC", 0, 0.5, 0.3)))
    s.anim("Scene_2_RC_Talking_Step_2", 1.6, merge(off, talk("RC", 1.6), bob("RC", 1.6), blink("RC", 0.9),
                                                   bob("BS", 1.6, 0.05, 0.03, 1)))
    s.anim("Scene_2_BS_Talking", 1.6, merge(off, talk("BS", 1.6), bob("BS", 1.6), blink("BS", 1.1),
                                            blink("RC", 0.5)))
    s.anim("Scene_2_Bike", 2.9, merge(move("Bike", 1.6, -14, 0, 0, 0), wheels_of("Bike", 1.6, -4),
        {"RC": {"translate": keys("translate", [(0, 0, 0), (1.8, 0, 0), (2.4, 1.2, 1.8), (2.9, 1.5, 0.9)])},
         "BS": {"translate": keys("translate", [(0, 0, 0), (2.0, 0, 0), (2.6, -2.0, 1.8), (2.9, -2.2, 1.1)])}}))
    s.anim("Scene_2_Bike_moving", 3.0, merge(
        {"Bike": {"translate": keys("translate", [(0, 0, 0), (3.0, 14, 0)], "InCubic")},
         "RC": {"translate": keys("translate", [(0, 1.5, 0.9), (3.0, 15.5, 0.9)], "InCubic")},
         "BS": {"translate": keys("translate", [(0, -2.2, 1.1), (3.0, 11.8, 1.1)], "InCubic")}},
        wheels_of("Bike", 3.0, -6)))
    return s


def riders(s, x, y):
    bike(s, "Bike", x, y)
    shape_body(s, "RC", "circle", RED, x + 0.7, y + 1.45, 1.3)
    shape_body(s, "BS", "square", BLUE, x - 0.8, y + 1.45, 1.2)


def scene3():
    s = Skeleton()
    riders(s, 0, GROUND + 0.55)
    s.anim("Non", 0)
    s.anim("Scene_3_Bike_moving", 2.0, merge(
        wheels_of("Bike", 2.0, -4), bob("RC", 2.0, 0.12, 0.05, 2), bob("BS", 2.0, 0.1, 0.05, 2),
        {"Bike": {"rotate": keys("rotate", [(0, 0), (0.5, 2), (1.0, 0), (1.5, -2), (2.0, 0)])}},
        talk("RC", 2.0, 0.25), blink("BS", 1.4)),
        events=[{"time": 1.0, "name": "Scene_3_Bike_Rotation"}])
    return s


def scene4():
    s = Skeleton()
    riders(s, -3.5, GROUND + 0.55)
    shape_body(s, "DBR", "rect", NAVY, 3.6, GROUND + 0.9, 1.7)
    vehicle(s, "Truck", 1.0, GROUND + 0.1, [0.2, 0.3, 0.75, 1])
    hide = {"Truck": {"translate": keys("translate", [(0, 0, -30)])}}
    s.anim("Non", 0)
    s.anim("Scene_4_Bike_In", 1.5, merge(hide, move("Bike", 1.5, -14, 0, 0, 0), move("RC", 1.5, -14, 0, 0, 0),
                                         move("BS", 1.5, -14, 0, 0, 0), wheels_of("Bike", 1.5, -3)))
    s.anim("Scene_4_Bike_Idle", 1.2, merge(hide, bob("RC", 1.2, 0.1, 0.05, 1), bob("BS", 1.2, 0.08, 0.05, 1),
                                           blink("DBR", 0.6)))
    s.anim("Scene_4_DBR_Talking", 1.6, merge(hide, talk("DBR", 1.6), bob("DBR", 1.6, 0.1), blink("RC", 0.8)))
    s.anim("Scene_4_RC_Talking", 1.6, merge(hide, talk("RC", 1.6), bob("RC", 1.6, 0.12), blink("DBR", 1.0)))
    gone = {"Bike": {"translate": keys("translate", [(0, 0, -30)])},
            "RC": {"translate": keys("translate", [(0, 5.2, 0.2)])},
            "BS": {"translate": keys("translate", [(0, 4.0, 1.5)])},
            "DBR": {"translate": keys("translate", [(0, 0, -30)])}}
    s.anim("Scene_4_Truck", 4.0, merge(gone, {"Truck": {
        "translate": keys("translate", [(0, 0, 0), (1.5, 0, 0), (4.0, 14, 0)], "InCubic")},
        "RC": {"translate": keys("translate", [(0, 5.2, 0.2), (1.5, 5.2, 0.2), (4.0, 19.2, 0.2)], "InCubic")},
        "BS": {"translate": keys("translate", [(0, 4.0, 1.5), (1.5, 4.0, 1.5), (4.0, 18, 1.5)], "InCubic")}},
        wheels_of("Truck", 4.0, -5)))
    s.anim("Scene_4_Rectangle_Start", 1.0, merge(hide, jump("DBR", 0, 1.2, 0.6)))
    s.anim("Scene_4_Bike_Separated", 1.0, merge(hide, move("RC", 1.0, 0, 0, -1.2, -1.4),
                                                 move("BS", 1.0, 0, 0, 1.4, -1.4)))
    return s


def truck_with_riders(s, x, y):
    vehicle(s, "Truck", x, y, NAVY)
    shape_body(s, "RC", "circle", RED, x + 1.9, y + 2.0, 1.1)
    shape_body(s, "BS", "square", BLUE, x - 0.6, y + 2.15, 1.1)
    shape_body(s, "DBR", "rect", TEAL, x - 1.9, y + 2.0, 0.9)


def scene5():
    s = Skeleton()
    truck_with_riders(s, -1, GROUND + 0.1)
    s.anim("Non", 0)
    drive = merge(wheels_of("Truck", 1.0, -2), {"Truck": {"translate": keys("translate", [
        (0, 0, 0), (0.25, 0, 0.06), (0.5, 0, 0), (0.75, 0, 0.05), (1.0, 0, 0)])}},
        bob("RC", 1.0, 0.08, 0.04, 2), bob("BS", 1.0, 0.06, 0.04, 2), bob("DBR", 1.0, 0.06, 0.04, 2))
    s.anim("Scene_5_Truck_Moving", 1.0, drive)
    s.anim("Scene_5_Truck_Moving_RC_Talking_Step_1", 0.15, merge(jump("RC", 0, 0.2, 0.05)))
    s.anim("Scene_5_Truck_Moving_RC_Talking_Step_2", 1.6, merge(talk("RC", 1.6), bob("RC", 1.6, 0.1),
                                                                blink("BS", 0.7), blink("DBR", 1.3)))
    return s


def train(s, name, x, y, cars=2):
    s.bone(name, x=x, y=y)
    s.bone(name + "_Engine", name, x=2.6, y=1.0, shape="rect", w=2.2, h=1.6, color=RED)
    s.bone(name + "_Chimney", name, x=3.2, y=2.1, shape="rect", w=0.45, h=0.7, color=DARK)
    for i in range(cars):
        s.bone(f"{name}_Car{i}", name, x=0.2 - 2.5 * i, y=0.85, shape="rect", w=2.2, h=1.2,
               color=[GREEN, ORANGE, PURPLE][i % 3])
    for i, wx in enumerate([3.2, 2.0, 0.8, -0.4, -1.7, -2.9][: 2 + 2 * cars]):
        wheel(s, f"{name}_Wheel{i}", name, wx, 0.15, 0.33)
    return name


def train_wheels(name, duration, count=6, turns=-3):
    return merge(*[spin(f"{name}_Wheel{i}", duration, turns) for i in range(count)])


def scene6():
    s = Skeleton()
    truck_with_riders(s, -3.5, GROUND + 0.1)
    shape_body(s, "BR", "rhombus", PURPLE, 4.2, GROUND + 1.1, 1.9)
    train(s, "Train", -2.0, GROUND - 0.1)
    no_train = {"Train": {"translate": keys("translate", [(0, -30, 0)])}}
    s.anim("Non", 0)
    s.anim("Scene_6_Truck_In", 1.2, merge(no_train, *[move(b, 1.2, -14, 0, 0, 0) for b in ("Truck", "RC", "BS",
                                                                                            "DBR")],
                                          wheels_of("Truck", 1.2, -3)))
    s.anim("Scene_6_Idle", 1.5, merge(no_train, bob("BR", 1.5, 0.12), blink("BR", 0.8), blink("RC", 1.2)))
    s.anim("Scene_6_BR_Talking", 1.6, merge(no_train, talk("BR", 1.6), bob("BR", 1.6, 0.12), blink("RC", 1.0)))
    aboard = {"Truck": {"translate": keys("translate", [(0, 0, -30)])},
              "RC": {"translate": keys("translate", [(0, 3.6, 0.5)])},
              "BS": {"translate": keys("translate", [(0, 3.6, 0.4)])},
              "DBR": {"translate": keys("translate", [(0, 4.0, 0.4)])},
              "BR": {"translate": keys("translate", [(0, -4.0, 0.6)])}}
    s.anim("Scene_6_Train", 2.0, merge(aboard, move("Train", 2.0, -16, 0, 0, 0), train_wheels("Train", 2.0)))
    s.anim("Scene_6_Train_Out", 3.0, merge(
        {b: {"translate": keys("translate", [(0, *v), (3.0, v[0] + 16, v[1])], "InCubic")} for b, v in
         {"RC": (3.6, 0.5), "BS": (3.6, 0.4), "DBR": (4.0, 0.4), "BR": (-4.0, 0.6)}.items()},
        {"Truck": {"translate": keys("translate", [(0, 0, -30)])},
         "Train": {"translate": keys("translate", [(0, 0, 0), (3.0, 16, 0)], "InCubic")}},
        train_wheels("Train", 3.0, 6, -5)))
    s.anim("Scene_6_BR_Jump", 0.9, merge(no_train, jump("BR", 0, 1.4, 0.6)))
    s.anim("Scene_6_Im Rhomboid", 1.2, merge(no_train, {"BR_Body": {"rotate": keys("rotate", [(0, 0), (1.2, 360)])}},
                                            talk("BR", 1.2)))
    return s


def scene7():
    s = Skeleton()
    train(s, "Train", -4.5, GROUND - 0.1)
    shape_body(s, "OV", "oval", ORANGE, 2.4, GROUND + 0.8, 1.6)
    shape_body(s, "RH", "heart", PINK, 5.0, GROUND + 0.9, 1.6)
    s.bone("Robot", x=8.0, y=GROUND + 1.3)
    s.bone("Robot_Body", "Robot", shape="rect", w=1.4, h=1.6, color=GREY)
    s.bone("Robot_Panel", "Robot", y=-0.2, shape="rect", w=0.7, h=0.4, color=TEAL)
    shape_body(s, "Robot_Head", "square", [0.7, 0.74, 0.8, 1], 0, 1.35, 1.0, parent="Robot")
    s.bone("Robot_Antenna", "Robot_Head", y=0.7, shape="rect", w=0.08, h=0.5, color=DARK)
    s.bone("Robot_Light", "Robot_Antenna", y=0.3, shape="circle", w=0.25, color=RED)
    s.bone("Robot_Flame", "Robot", y=-1.05, shape="circle", w=0.5, h=0.7, color=[1, 0.7, 0.2, 0.9], sy=0)
    away = {"Robot": {"translate": keys("translate", [(0, 8, 0)])}}
    s.anim("Non", 0)
    s.anim("Scene_7_Train_In", 1.6, merge(away, move("Train", 1.6, -14, 0, 0, 0), train_wheels("Train", 1.6),
                                          move("OV", 1.6, -14, 0, 0, 0, "OutCubic"),
                                          move("RH", 1.6, -14, 0, 0, 0, "OutCubic")))
    s.anim("Scene_7_Idle", 2.0, merge(away, bob("OV", 2.0, 0.1), bob("RH", 2.0, 0.12, 0.06, 2), blink("OV", 1.2),
                                      blink("RH", 0.6)))
    s.anim("Scene_7_RH_Talking", 1.6, merge(away, talk("RH", 1.6), bob("RH", 1.6, 0.14), blink("OV", 0.9),
                                            {"RH_Body": {"scale": keys("scale", [(0, 1, 1), (0.4, 1.08, 1.08),
                                                                                  (0.8, 1, 1), (1.2, 1.08, 1.08),
                                                                                  (1.6, 1, 1)])}}))
    s.anim("Scene_7_Robot", 1.4, merge({"Robot": {"translate": keys("translate", [(0, 8, 6), (1.4, 0, 0)],
                                                                    "OutBack")},
                                        "Robot_Flame": {"scale": keys("scale", [(0, 1, 1), (1.2, 1, 1),
                                                                                 (1.4, 1, 0)])}}))
    s.anim("Scene_8_Robot_Idle", 1.6, merge(bob("Robot", 1.6, 0.1, 0.03), talk("Robot_Head", 1.6, 0.3),
                                            blink("OV", 0.5), blink("RH", 1.1)))
    s.anim("Scene_7_Train_Out", 2.0, merge(away, {"Train": {"translate": keys("translate", [(0, 0, 0), (2.0, 16, 0)],
                                                                              "InCubic")}},
                                           train_wheels("Train", 2.0)))
    s.anim("Scene_7_Im Oval", 1.0, merge(away, jump("OV", 0, 1.0, 0.6), talk("OV", 1.0)))
    s.anim("Scene_7_Im Heart", 1.0, merge(away, jump("RH", 0, 1.0, 0.6), talk("RH", 1.0)))
    return s


def robot(s, x, y):
    s.bone("Robot", x=x, y=y)
    s.bone("Robot_Flame", "Robot", y=-1.05, shape="circle", w=0.5, h=0.8, color=[1, 0.7, 0.2, 0.9])
    s.bone("Robot_Body", "Robot", shape="rect", w=1.4, h=1.6, color=GREY)
    s.bone("Robot_Panel", "Robot", y=-0.2, shape="rect", w=0.7, h=0.4, color=TEAL)
    shape_body(s, "Robot_Head", "square", [0.7, 0.74, 0.8, 1], 0, 1.35, 1.0, parent="Robot")
    s.bone("Robot_Antenna", "Robot_Head", y=0.7, shape="rect", w=0.08, h=0.5, color=DARK)
    s.bone("Robot_Light", "Robot_Antenna", y=0.3, shape="circle", w=0.25, color=RED)


def flame(duration):
    return {"Robot_Flame": {"scale": keys("scale", [(i * duration / 6, 1, 1.3 if i % 2 else 0.8) for i in range(7)],
                                          "Linear")}}


def scene8():
    s = Skeleton()
    robot(s, -2.0, GROUND + 1.3)
    s.anim("Non", 0)
    s.anim("Scene_8_Robot_Idle", 1.6, merge(bob("Robot", 1.6, 0.1, 0.03), talk("Robot_Head", 1.6, 0.3),
                                            {"Robot_Flame": {"scale": keys("scale", [(0, 1, 0)])}}))
    s.anim("Scene_8_Robot_Flying_Part_1", 3.5, merge(
        {"Robot": {"translate": keys("translate", [(0, 0, 0), (0.5, 0, -0.2), (3.5, 0, 3.0)], "InOutSine")}},
        flame(3.5)))
    s.anim("Scene_8_Robot_Flying_Part_2", 1.5, merge(
        {"Robot": {"translate": keys("translate", [(0, 0, 3.0), (0.75, 0, 3.3), (1.5, 0, 3.0)])}}, flame(1.5)))
    s.anim("Scene_8_Robot_Flying_Part_3", 1.5, merge(
        {"Robot": {"translate": keys("translate", [(0, 0, 3.0), (0.75, 0.3, 3.2), (1.5, 0, 3.0)]),
                   "rotate": keys("rotate", [(0, 0), (0.75, -6), (1.5, 0)])}},
        talk("Robot_Head", 1.5, 0.25), flame(1.5)))
    s.anim("Scene_8_Robot_Flying_Part_4", 2.5, merge(
        {"Robot": {"translate": keys("translate", [(0, 0, 3.0), (2.5, 12, 5.0)], "InCubic")}}, flame(2.5)))
    s.anim("Scene_8_Im Star", 1.2, merge(jump("Robot", 0, 0.8, 0.6)))
    return s


def star8():
    s = Skeleton()
    shape_body(s, "ST", "star", YELLOW, 3.0, 2.4, 1.8)
    s.anim("Non", 0)
    s.anim("Scene_8_Robot_Flying_Part_2", 1.5, merge(
        {"ST": {"translate": keys("translate", [(0, 8, 3), (1.5, 0, 0)], "OutBack"),
                "rotate": keys("rotate", [(0, 180), (1.5, 0)], "OutCubic")}}))
    s.anim("Scene_8_Robot_Flying_Part_3", 1.6, merge(bob("ST", 1.6, 0.15, 0.05), talk("ST", 1.6), blink("ST", 1.1),
                                                     {"ST_Body": {"rotate": keys("rotate", [(0, 0), (1.6, 0)])}}))
    s.anim("Scene_8_Robot_Flying_Part_4", 2.5, merge(
        {"ST": {"translate": keys("translate", [(0, 0, 0), (2.5, 9, 2.6)], "InCubic"),
                "rotate": keys("rotate", [(0, 0), (2.5, -360)], "InCubic")}}))
    return s


def scene9():
    s = Skeleton()
    members = [("RC", "circle", RED, 1.5), ("BS", "square", BLUE, 1.4), ("DBR", "rect", NAVY, 1.1),
               ("BR", "rhombus", PURPLE, 1.5), ("OV", "oval", ORANGE, 1.2), ("RH", "heart", PINK, 1.3),
               ("ST", "star", YELLOW, 1.5)]
    for i, (name, kind, color, size) in enumerate(members):
        shape_body(s, name, kind, color, -6.3 + i * 2.1, GROUND + 0.9 + (0.3 if i % 2 else 0), size)
    s.anim("Non", 0)
    s.anim("Scene_9_Idle", 2.4, merge(*[bob(m[0], 2.4, 0.1 + 0.02 * i, 0.05, 2) for i, m in enumerate(members)],
                                      blink("RC", 1.0), blink("ST", 1.8), blink("OV", 0.4)))
    s.anim("Scene_9_RC_Talking_Step_1", 0.8, merge(jump("RC", 0, 0.9, 0.5), talk("RC", 0.8)))
    s.anim("Scene_9_RC_Talking_Step_2", 1.6, merge(talk("RC", 1.6), bob("RC", 1.6, 0.12),
                                                   *[bob(m[0], 1.6, 0.06, 0.03, 1) for m in members[1:]],
                                                   blink("BS", 0.6), blink("RH", 1.2)))
    return s


def the_end():
    s = Skeleton()
    s.bone("Banner", y=1.5)
    s.bone("Banner_Back", "Banner", shape="rect", w=7.5, h=2.0, color=[1, 1, 1, 0.92])
    s.bone("Banner_Text", "Banner")
    s.bones[-1]["text"] = {"text": "النِّهايَة", "size": 1.3, "color": [0.45, 0.25, 0.7, 1]}
    for i, color in enumerate([RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]):
        s.bone(f"Confetti{i}", x=-4 + 1.6 * i, y=4.5, shape="circle" if i % 2 else "rect", w=0.35, color=color)
    conf = {f"Confetti{i}": {"translate": keys("translate", [(0, 0, 2), (2.0, 0.4 * (i - 2.5), -3.2 - 0.3 * i)],
                                               "OutQuad"),
                             "rotate": keys("rotate", [(0, 0), (2.0, 200 * (1 if i % 2 else -1))])}
            for i in range(6)}
    s.anim("animation", 2.0, merge({"Banner": {"scale": keys("scale", [(0, 0.2, 0.2), (0.6, 1.1, 1.1), (0.9, 1, 1),
                                                                        (2.0, 1, 1)], "OutBack")}}, conf))
    return s


# --- decor and backgrounds ---

def tree():
    """A tree that swings; taps shake it ("Animation_1") or make it hop ("Animation_2")."""
    s = Skeleton()
    s.bone("Trunk", y=0.9, shape="rect", w=0.45, h=1.8, color=[0.55, 0.35, 0.2, 1])
    s.bone("Crown", y=2.2)
    for i, (x, y, r) in enumerate([(-0.6, 0, 1.3), (0.6, 0.1, 1.3), (0, 0.7, 1.5)]):
        s.bone(f"Leaves{i}", "Crown", x=x, y=y, shape="circle", w=r, color=[0.25, 0.68 + 0.05 * i, 0.35, 1])
    sway = [(0, 0), (1.5, 3), (3.0, 0), (4.5, -3), (6.0, 0)]
    s.anim("animation", 6.0, {"Crown": {"rotate": keys("rotate", sway)}})
    shake = [(i * 0.1, 0 if i in (0, 12) else (12 if i % 2 else -12)) for i in range(13)]
    s.anim("Animation_1", 7.2, {
        "Crown": {"rotate": keys("rotate", shake + [(1.2 + t, a) for t, a in sway[1:]], "OutQuad"),
                  "scale": keys("scale", [(0, 1, 1), (0.3, 1.25, 1.2), (1.2, 1, 1)], "OutElastic")}})
    s.anim("Animation_2", 7.2, merge(jump("root", 0, 1.2, 0.6), {
        "Crown": {"rotate": keys("rotate", [(0, 0), (0.4, 360), (1.2, 360)] + [(1.2 + t, 360 + a) for t, a in sway[1:]],
                                 "OutCubic")}}))
    s.anim("Non", 0)
    return s


def bird():
    """The bird on a tree: perched, or startled by a tap on its tree into a loop round the sky."""
    s = Skeleton()
    s.bone("Bird")
    s.bone("Bird_Body", "Bird", shape="circle", w=0.5, h=0.4, color=[0.3, 0.6, 1, 1])
    s.bone("Bird_Wing", "Bird", x=-0.05, y=0.08, shape="circle", w=0.3, h=0.16, color=[0.2, 0.45, 0.9, 1])
    s.bone("Bird_Beak", "Bird", x=0.28, y=0.02, shape="rect", w=0.14, h=0.08, color=ORANGE, rotation=45)
    s.bone("Bird_Eye", "Bird", x=0.12, y=0.08, shape="circle", w=0.08, color=DARK)
    flap = {"Bird_Wing": {"rotate": keys("rotate", [(i * 0.5, 25 if i % 2 else -10) for i in range(13)])}}
    s.anim("animation", 6.0, merge(flap, {"Bird": {"translate": keys("translate", [
        (0, 0, 0), (1.0, 0, 0.1), (2.0, 0, 0), (3.0, 0, 0.1), (6.0, 0, 0)])}}))
    fast = {"Bird_Wing": {"rotate": keys("rotate", [(i * 0.1, 50 if i % 2 else -30) for i in range(31)], "Linear")}}
    s.anim("Bird_Animation_1", 3.0, merge(fast, {"Bird": {
        "translate": keys("translate", [(0, 0, 0), (0.6, 1.5, 1.8), (1.3, -1.5, 3.0), (2.1, -2.5, 1.2),
                                        (3.0, 0, 0)]),
        "rotate": keys("rotate", [(0, 0), (0.6, 20), (1.3, 200), (2.1, 340), (3.0, 360)])}}))
    s.anim("Non", 0)
    return s


def cloud():
    """A drifting cloud; a tap puffs it up with a shiver and a drop of rain."""
    s = Skeleton()
    for i, (x, y, r) in enumerate([(-0.7, 0, 1.0), (0, 0.3, 1.3), (0.75, 0, 1.0)]):
        s.bone(f"Puff{i}", x=x, y=y, shape="circle", w=r, color=[1, 1, 1, 0.95])
    s.bone("Drop", y=-0.5, shape="circle", w=0.22, h=0.32, color=[0.4, 0.65, 1, 1])
    hidden = {"Drop": {"color": [{"time": 0, "color": [1, 1, 1, 0]}]}}
    s.anim("Cloud_Idle", 12.0, merge(hidden, {"root": {"translate": keys("translate", [
        (0, 0, 0), (6.0, 1.2, 0.1), (12.0, 0, 0)])}}))
    shiver = [(i * 0.06, 0.08 if i % 2 else -0.08, 0) for i in range(1, 8)]
    s.anim("Animation_1", 1.1, merge({
        "root": {"scale": keys("scale", [(0, 1, 1), (0.25, 1.45, 1.35), (0.8, 1.45, 1.35), (1.1, 1, 1)],
                                 "OutBack"),
                 "translate": keys("translate", [(0, 0, 0)] + shiver + [(1.1, 0, 0)])},
        "Drop": {"translate": keys("translate", [(0, 0, 0), (1.1, 0, -3.0)], "InQuad"),
                 "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1.0, "color": [1, 1, 1, 0]}]}}))
    return s


def house(color):
    """A house whose window glows; a tap swings its door open or makes it jump and its roof pop up."""
    s = Skeleton()
    s.bone("Walls", y=0.8, shape="rect", w=2.0, h=1.6, color=color)
    s.bone("Roof", y=1.75, shape="rect", w=1.5, color=[0.85, 0.3, 0.25, 1], rotation=45, sy=0.6)
    s.bone("Door", y=0.4, shape="rect", w=0.45, h=0.8, color=[0.55, 0.35, 0.2, 1])
    s.bone("Window", x=0.6, y=1.0, shape="rect", w=0.4, h=0.4, color=[0.75, 0.9, 1, 1])
    glow = [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 2.0, "color": [1, 1, 0.7, 1]},
            {"time": 4.0, "color": [1, 1, 1, 1]}]
    s.anim("animation", 4.0, {"Window": {"color": glow}})
    s.anim("Animation_1", 4.0, {"Window": {"color": glow},
                                "Door": {"scale": keys("scale", [(0, 1, 1), (0.3, 0.1, 1), (1.4, 0.1, 1),
                                                                 (1.8, 1, 1)], "OutBack")},
                                "Walls": {"scale": keys("scale", [(0, 1, 1), (0.2, 1.08, 0.92), (0.5, 1, 1)])}})
    s.anim("Animation_2", 4.0, merge(jump("root", 0, 1.0, 0.6), {
        "Window": {"color": glow},
        "Roof": {"translate": keys("translate", [(0, 0, 0), (0.35, 0, 1.2), (0.9, 0, 0)], "OutBounce")}}))
    s.anim("Non", 0)
    return s


def background(sky, ground, sun=True, road=False):
    s = Skeleton()
    s.bone("Sky", y=1.5, shape="rect", w=21, h=9, color=sky)
    if sun:
        s.bone("Sun", x=-8.0, y=3.9, shape="circle", w=1.6, color=YELLOW)
    s.bone("Ground", y=-4.2, shape="rect", w=21, h=3.4, color=ground)
    if road:
        s.bone("Road", y=GROUND - 0.2, shape="rect", w=21, h=1.0, color=[0.45, 0.45, 0.5, 1])
    s.anim("animation", 4.0, {"Sun": {"scale": keys("scale", [(0, 1, 1), (2.0, 1.08, 1.08), (4.0, 1, 1)])}}
           if sun else {})
    return s


def street_to_railway():
    s = background([0.6, 0.85, 1, 1], [0.55, 0.8, 0.4, 1])
    s.bone("Road", y=GROUND - 0.2, shape="rect", w=21, h=1.1, color=[0.6, 0.6, 0.65, 1])
    for i in range(7):
        s.bone(f"Dash{i}", "Road", x=-9 + 3 * i, shape="rect", w=1.2, h=0.12, color=WHITE)
    for i in range(14):
        s.bone(f"Sleeper{i}", "Road", x=-9.75 + 1.5 * i, shape="rect", w=0.3, h=1.0, color=[0.42, 0.26, 0.14, 1])
    for i, y in enumerate((-0.3, 0.3)):
        s.bone(f"Rail{i}", "Road", y=y, shape="rect", w=21, h=0.12, color=[0.22, 0.22, 0.27, 1])
    hidden = [{"time": 0, "color": [1, 1, 1, 0]}]
    shown = [{"time": 0, "color": [1, 1, 1, 1]}]
    rails = {f"Sleeper{i}": {} for i in range(14)}
    rails.update({f"Rail{i}": {} for i in range(2)})
    s.anim("Animation_Start", 0, {**{b: {"color": hidden} for b in rails},
                                  **{f"Dash{i}": {"color": shown} for i in range(7)}})
    fade_in = [{"time": 0, "color": [1, 1, 1, 0]}, {"time": 1.2, "color": [1, 1, 1, 1], "ease": "OutQuad"}]
    fade_out = [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.8, "color": [1, 1, 1, 0]}]
    s.anim("Animation_Railway", 1.2, {**{b: {"color": fade_in} for b in rails},
                                      **{f"Dash{i}": {"color": fade_out} for i in range(7)},
                                      "Road": {"color": [{"time": 0, "color": [1, 1, 1, 1]},
                                                         {"time": 1.2, "color": [1.0, 0.9, 0.75, 1]}]}})
    return s


def night_sky():
    s = Skeleton()
    s.bone("Sky", y=2.0, shape="rect", w=21, h=14, color=[0.2, 0.25, 0.55, 1])
    s.bone("Moon", x=-6.5, y=3.6, shape="circle", w=1.5, color=[1, 0.97, 0.8, 1])
    for i in range(14):
        s.bone(f"Twinkle{i}", x=-9 + 1.4 * i, y=1.0 + 3.5 * ((i * 7) % 5) / 5, shape="circle", w=0.18,
               color=[1, 1, 0.85, 1])
    s.bone("Hill", y=-5.6, shape="circle", w=24, h=5, color=[0.3, 0.55, 0.4, 1])
    s.anim("Aniamtion_Start", 2.0, {f"Twinkle{i}": {"scale": keys("scale", [
        (0, 1, 1), ((i % 4) * 0.4 + 0.2, 1.8, 1.8), (2.0, 1, 1)])} for i in range(14)})
    return s


def hill_row():
    """Hills every 7 units, wide enough to fill the screen wherever scene 5's scroller has moved it."""
    s = Skeleton()
    for i in range(8):
        s.bone(f"Hill{i}", x=-24.5 + 7 * i, y=-0.95, shape="circle", w=8, h=4, color=[0.4, 0.72 + 0.04 * (i % 2), 0.4, 1])
    return s


def bush_row():
    """Bushes every 3.5 units in front of the hills, as wide as the hill row."""
    s = Skeleton()
    for i in range(16):
        s.bone(f"Bush{i}", x=-26.25 + 3.5 * i, y=-0.2, shape="circle", w=1.6, h=0.9,
               color=[0.2, 0.55 + 0.05 * (i % 2), 0.3, 1])
    return s


def rocket():
    """A little rocket for the night sky, nose up, its flame flickering."""
    s = Skeleton()
    s.bone("Flame", y=-0.75, shape="circle", w=0.35, h=0.6, color=[1, 0.6, 0.15, 1])
    s.bone("Body", shape="rect", w=0.5, h=1.1, color=[0.92, 0.92, 0.96, 1])
    s.bone("Nose", y=0.6, shape="rect", w=0.36, color=RED, rotation=45)
    s.bone("Window", y=0.15, shape="circle", w=0.26, color=[0.4, 0.7, 1, 1])
    for side, x in (("L", -0.32), ("R", 0.32)):
        s.bone(f"Fin{side}", x=x, y=-0.4, shape="rect", w=0.18, h=0.4, color=RED)
    flicker = [(i * 0.1, 1, 1.35 if i % 2 else 0.8) for i in range(51)]
    s.anim("Rocket_Animation", 5.0, {"Flame": {"scale": keys("scale", flicker, "Linear")},
                                     "root": {"rotate": keys("rotate", [(0, -6), (1.25, 6), (2.5, -6), (3.75, 6),
                                                                        (5.0, -6)])}})
    return s


def halo():
    """A glow of radius 1, scaled by the light it surrounds."""
    s = Skeleton()
    for i, (r, a) in enumerate([(1.0, 0.12), (0.75, 0.14), (0.5, 0.18)]):
        s.bone(f"Glow{i}", shape="circle", w=2 * r, color=[1, 0.97, 0.75, a])
    return s


# --- shape taps: each shape's own answer to a touch, played over the pose the scene was in ---

def tiled(base, duration):
    """The base animation's timelines repeated to cover `duration` (its events left out)."""
    period = base["duration"]
    out = {}
    for bone, kinds in base["bones"].items():
        for kind, ks in kinds.items():
            if period <= 0:
                out.setdefault(bone, {})[kind] = ks
                continue
            tiled_keys = []
            k = 0
            while k * period <= duration:
                for key in ks:
                    if k and key["time"] == 0:
                        continue
                    tiled_keys.append({**key, "time": round(key["time"] + k * period, 3)})
                k += 1
            out.setdefault(bone, {})[kind] = tiled_keys
    return out


def surprised(face, duration):
    """Eyes wide and the mouth a round O for the whole answer."""
    wide = keys("scale", [(0, 1, 1), (0.12, 1.45, 1.45), (duration - 0.15, 1.45, 1.45), (duration, 1, 1)], "OutBack")
    mouth = keys("scale", [(0, 1, 1), (0.12, 1.3, 3.2), (duration - 0.15, 1.3, 3.2), (duration, 1, 1)], "OutBack")
    return {f"{face}_EyeL": {"scale": wide}, f"{face}_EyeR": {"scale": wide}, f"{face}_Mouth": {"scale": mouth}}


def boing(h):  # the circle bounces three times, lower each time
    tr, sc = [(0, 0, 0)], [(0, 1, 1)]
    t = 0
    for height in (1.6, 1.0, 0.5):
        tr += [(t + 0.08, 0, -0.05), (t + 0.25, 0, height), (t + 0.45, 0, 0)]
        sc += [(t + 0.08, 1.3, 0.7), (t + 0.25, 0.8, 1.25), (t + 0.45, 1.3, 0.7)]
        t += 0.45
    sc.append((t + 0.15, 1, 1))
    return t + 0.15, {h: {"translate": keys("translate", tr, "OutQuad"), "scale": keys("scale", sc)}}


def roll_jump(h):  # the circle jumps and rolls right round in the air
    return 1.1, {h: {"translate": keys("translate", [(0, 0, 0), (0.5, 0, 1.8), (1.0, 0, 0), (1.1, 0, 0)], "OutQuad"),
                     "rotate": keys("rotate", [(0, 0), (1.0, 360), (1.1, 360)], "InOutCubic"),
                     "scale": keys("scale", [(0, 1, 1), (1.0, 1, 1), (1.05, 1.3, 0.75), (1.1, 1, 1)])}}


def somersault(h):  # the square flips backwards
    return 1.1, {h: {"translate": keys("translate", [(0, 0, 0), (0.15, 0, -0.15), (0.55, 0, 2.0), (1.0, 0, 0),
                                                     (1.1, 0, 0)], "OutQuad"),
                     "rotate": keys("rotate", [(0, 0), (0.15, 0), (1.0, 360), (1.1, 360)], "InOutQuad")}}


def jelly(h):  # the square wobbles like a jelly
    pts = [(0, 1, 1)] + [(0.12 * (i + 1), 1 + a, 1 - a) for i, a in enumerate([0.4, -0.35, 0.3, -0.22, 0.15, -0.08])]
    return 0.9, {h: {"scale": keys("scale", pts + [(0.9, 1, 1)], "InOutSine")}}


def accordion(h):  # the rectangle stretches tall and squashes flat
    return 1.3, {h: {"scale": keys("scale", [(0, 1, 1), (0.25, 0.55, 1.8), (0.5, 1.6, 0.5), (0.75, 0.65, 1.5),
                                             (1.0, 1.3, 0.75), (1.3, 1, 1)], "InOutBack")}}


def topple(h):  # the rectangle tips onto its end and bounces back
    return 1.3, {h: {"rotate": keys("rotate", [(0, 0), (0.35, 90), (0.6, 90), (1.3, 0)], "OutBounce"),
                     "translate": keys("translate", [(0, 0, 0), (0.35, 0, 0.4), (1.3, 0, 0)], "OutBounce")}}


def spinning_top(h):  # the rhombus spins like a top and rises
    return 1.3, {h: {"rotate": keys("rotate", [(0, 0), (1.2, 720), (1.3, 720)], "InOutQuad"),
                     "translate": keys("translate", [(0, 0, 0), (0.6, 0, 0.8), (1.2, 0, 0), (1.3, 0, 0)])}}


def dance(h):  # the rhombus wiggles from side to side
    rot = [(0, 0)] + [(0.2 * (i + 1), 25 if i % 2 == 0 else -25) for i in range(6)] + [(1.4, 0)]
    tr = [(0, 0, 0)] + [(0.2 * (i + 1), 0.4 if i % 2 == 0 else -0.4, 0.15) for i in range(6)] + [(1.4, 0, 0)]
    return 1.4, {h: {"rotate": keys("rotate", rot), "translate": keys("translate", tr)}}


def heartbeat(h):  # the heart beats big, twice over
    pts = [(0, 1, 1), (0.15, 1.55, 1.55), (0.3, 1.1, 1.1), (0.45, 1.65, 1.65), (0.75, 1, 1),
           (0.9, 1.55, 1.55), (1.05, 1.1, 1.1), (1.2, 1.65, 1.65), (1.5, 1, 1)]
    return 1.5, {h: {"scale": keys("scale", pts, "OutQuad")}}


def float_up(h):  # the heart floats up like a balloon, swaying
    return 1.6, {h: {"translate": keys("translate", [(0, 0, 0), (0.5, 0.3, 1.2), (1.0, -0.3, 1.5), (1.6, 0, 0)]),
                     "rotate": keys("rotate", [(0, 0), (0.5, -15), (1.0, 15), (1.6, 0)])}}


def roll(h):  # the oval rolls away and back
    return 1.6, {h: {"translate": keys("translate", [(0, 0, 0), (0.8, 1.6, 0), (1.6, 0, 0)], "InOutCubic"),
                     "rotate": keys("rotate", [(0, 0), (0.8, -360), (1.6, 0)], "InOutCubic")}}


def inflate(h):  # the oval puffs up like a balloon and lets go
    return 1.2, {h: {"scale": keys("scale", [(0, 1, 1), (0.5, 1.7, 1.8), (0.8, 1.7, 1.8), (1.2, 1, 1)], "OutElastic")}}


def twinkle(h):  # the star spins and shines bigger
    return 1.2, {h: {"rotate": keys("rotate", [(0, 0), (1.0, 360), (1.2, 360)], "InOutBack"),
                     "scale": keys("scale", [(0, 1, 1), (0.5, 1.8, 1.8), (1.2, 1, 1)], "OutBack")}}


def shooting_star(h):  # the star shoots up and falls back with a bounce
    return 1.5, {h: {"translate": keys("translate", [(0, 0, 0), (0.45, 0, 3.0), (1.5, 0, 0)], "OutBounce"),
                     "rotate": keys("rotate", [(0, 0), (0.45, 180), (1.5, 360)])}}


def robot_shake(h):  # the robot rattles and hops, its light flashing
    rot = [(0, 0)] + [(0.08 * (i + 1), 10 if i % 2 == 0 else -10) for i in range(10)] + [(1.0, 0)]
    return 1.2, {h: {"rotate": keys("rotate", rot, "Linear"),
                     "translate": keys("translate", [(0, 0, 0), (0.9, 0, 0), (1.05, 0, 0.8), (1.2, 0, 0)])}}


ANSWERS = {"RC": (boing, roll_jump), "BS": (somersault, jelly), "DBR": (accordion, topple),
           "BR": (spinning_top, dance), "RH": (heartbeat, float_up), "OV": (roll, inflate),
           "ST": (twinkle, shooting_star), "Robot": (robot_shake,)}


def add_answers(s, scene, base, shapes, face_of=lambda h: h):
    """Adds "Scene_<n>_<shape>_Click_1" (and _2) for each shape, over the base animation's pose."""
    for h in shapes:
        for i, answer in enumerate(ANSWERS[h], 1):
            duration, moves = answer(h)
            s.anim(f"Scene_{scene}_{h}_Click_{i}", duration,
                   merge(tiled(s.animations[base], duration), surprised(face_of(h), duration), moves))


def bike_answers(s):
    """Scene 3: the bike leaps with both riders flipping in the air, then bounces on."""
    base = s.animations["Scene_3_Bike_moving"]
    up = {b: {"translate": keys("translate", [(0, 0, 0), (0.45, 0, 1.8), (0.9, 0, 0)], "OutQuad")}
          for b in ("Bike", "RC", "BS")}
    flip = {b: {"rotate": keys("rotate", [(0, 0), (0.85, 360 * sign), (0.9, 360 * sign)], "InOutQuad")}
            for b, sign in (("RC", 1), ("BS", -1))}
    s.anim("Scene_3_Bike_moving_Click_1", 0.9, merge(tiled(base, 0.9), surprised("RC", 0.9), surprised("BS", 0.9),
                                                      merge(up, flip)))
    hop = {b: {"translate": keys("translate", [(0, 0, 0), (0.2, 0, 0.5), (0.4, 0, 0), (0.55, 0, 0.25), (0.7, 0, 0)],
                                 "OutQuad")} for b in ("Bike", "RC", "BS")}
    s.anim("Scene_3_Bike_moving_Click_2", 0.7, merge(tiled(base, 0.7), hop))


# The scenes' tap answers: the pose they play over, and the shapes that answer.
TAPS = {1: ("Scene_1_Idle", ["RC"]), 2: ("Scene_2_BS_Talking", ["RC", "BS"]),
        4: ("Scene_4_Bike_Idle", ["RC", "BS", "DBR"]), 5: ("Scene_5_Truck_Moving", ["RC", "BS", "DBR"]),
        6: ("Scene_6_Idle", ["RC", "BS", "DBR", "BR"]), 7: ("Scene_7_Idle", ["OV", "RH"]),
        8: ("Scene_8_Robot_Idle", ["Robot"]), 9: ("Scene_9_Idle", ["RC", "BS", "DBR", "BR", "OV", "RH", "ST"])}


def main():
    for n, build in enumerate([scene1, scene2, scene3, scene4, scene5, scene6, scene7, scene8, scene9], 1):
        s = build()
        if n == 3:
            bike_answers(s)
        elif n in TAPS:
            add_answers(s, n, TAPS[n][0], TAPS[n][1], lambda h: "Robot_Head" if h == "Robot" else h)
        s.write(f"Scene_{n}.json")
    star = star8()
    add_answers(star, 8, "Scene_8_Robot_Flying_Part_3", ["ST"])
    star.write("Scene_8_Star.json")
    the_end().write("TheEnd.json")
    tree().write("Tree.json")
    bird().write("Bird.json")
    cloud().write("Cloud.json")
    house([1.0, 0.85, 0.55, 1]).write("House.json")
    background([0.6, 0.85, 1, 1], [0.55, 0.8, 0.4, 1]).write("Background.json")
    background([0.6, 0.85, 1, 1], [0.55, 0.8, 0.4, 1], road=True).write("Background_Road.json")
    street_to_railway().write("Background_Street.json")
    night_sky().write("Background_Night.json")
    hill_row().write("Hills.json")
    bush_row().write("Bushes.json")
    rocket().write("Rocket.json")
    halo().write("Halo.json")


if __name__ == "__main__":
    main()
